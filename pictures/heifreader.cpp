/*
 * Decodes the primary picture of a HEIC, HEIF or AVIF held in memory into a QImage. Size and
 * estimated cost are read from the image handle, so a picture over either limit is turned away
 * before the expensive decode. The result starts as Invalid, and an early return keeps that unless
 * it sets another outcome. Context, handle and options free themselves; the decoded image is
 * released by hand until the QImage takes it over.
 */
#include "heifreader.h"

#include <libheif/heif.h>

#include <memory>

namespace {

struct ContextFree {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};

// Newer releases load their decoders as plugins, found only after heif_init.
void initialise() {
    // A static local is initialised once even when threads arrive together, so later calls cost
    // only a check.
    static const bool done = [] {
        heif_init(nullptr);
        return true;
    }();
    (void)done;
}

QString errorText(const heif_error& error) {
    return QString::fromUtf8(error.message ? error.message : "");
}

} // namespace

bool IsHeifFormat(const QByteArray& format) {
    return format == "heic" || format == "heif" || format == "avif";
}

bool CanReadHeifFormat(const QByteArray& format) {
    if (!IsHeifFormat(format))
        return false;
    initialise();
    return heif_have_decoder_for_format(format == "avif" ? heif_compression_AV1
                                                         : heif_compression_HEVC) != 0;
}

HeifDecoded DecodeHeif(const QByteArray& bytes, qint64 maxPixels, qint64 maxBytes) {
    initialise();
    HeifDecoded result;
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return result;
    // The context refers to the caller's bytes instead of copying them, so they must stay
    // unchanged until it is freed on return.
    heif_error error = heif_context_read_from_memory_without_copy(
        context.get(), bytes.constData(), static_cast<size_t>(bytes.size()), nullptr);
    if (error.code != heif_error_Ok) {
        result.detail = errorText(error);
        return result;
    }
    heif_image_handle* rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    // Taken into ownership before the error check; a null handle is harmless, as unique_ptr then
    // skips its deleter. Declared after context, it is released first.
    const std::unique_ptr<const heif_image_handle, HandleRelease> handle(rawHandle);
    if (error.code != heif_error_Ok) {
        result.detail = errorText(error);
        return result;
    }
    result.size = QSize(heif_image_handle_get_width(handle.get()),
                        heif_image_handle_get_height(handle.get()));
    const qint64 pixels = qint64(result.size.width()) * result.size.height();
    if (result.size.isEmpty())
        return result;
    if (pixels > maxPixels) {
        result.outcome = HeifDecoded::Outcome::TooLarge;
        return result;
    }
    // The decoded colour planes (three of one or two bytes a sample at most, alpha besides),
    // then the interleaved picture made of them.
    const int bits = heif_image_handle_get_luma_bits_per_pixel(handle.get());
    // A negative depth means libheif cannot tell, so the dearer two bytes are assumed.
    const qint64 sample = bits > 8 || bits < 0 ? 2 : 1;
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get()) != 0;
    // For 4000 x 3000 at 8 bits: 12,000,000 x (3 + 4) = 84,000,000 bytes without alpha, 12,000,000
    // x (3 + 1 + 4 + 4) = 144,000,000 with it.
    result.cost = pixels * (3 * sample + (alpha ? sample : 0) + 4 + (alpha ? 4 : 0));
    if (result.cost > maxBytes) {
        result.outcome = HeifDecoded::Outcome::TooCostly;
        return result;
    }

    const std::unique_ptr<heif_decoding_options, OptionsFree> options(
        heif_decoding_options_alloc());
    // The QImage formats below hold 8 bits a channel, so deeper pictures must be brought down to
    // that.
    options->convert_hdr_to_8bit = 1;
    heif_image* image = nullptr;
    error = heif_decode_image(handle.get(), &image, heif_colorspace_RGB,
                              heif_chroma_interleaved_RGBA, options.get());
    if (error.code != heif_error_Ok || !image) {
        result.detail = errorText(error);
        if (image)
            heif_image_release(image);
        return result;
    }
    // Rows may be padded, so the QImage needs libheif's stride and cannot assume width x 4.
    int stride = 0;
    const uint8_t* data = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    if (!data || width <= 0 || height <= 0) {
        heif_image_release(image);
        return result;
    }
    // The picture lives in libheif's memory until the last copy of the QImage goes.
    result.image = QImage(
        data, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888,
        [](void* held) { heif_image_release(static_cast<heif_image*>(held)); }, image);
    result.size = result.image.size();
    result.outcome = HeifDecoded::Outcome::Decoded;
    return result;
}
