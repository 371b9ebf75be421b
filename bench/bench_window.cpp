// The window: start-up, questions, answers, the answer list and the level switch.
#include "benchdata.h"
#include "benchtable.h"

#include "catalogue.h"
#include "level.h"
#include "tfmorvaskel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace bench {

namespace {

// Waits until the widget has been painted once.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintWatch() override { widget_->removeEventFilter(this); }

    void wait() {
        QElapsedTimer timer;
        timer.start();
        while (!painted_ && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }

private:
    QWidget* widget_;
    bool painted_ = false;
};

void showAndPaint(QWidget* widget) {
    PaintWatch watch(widget);
    widget->show();
    watch.wait();
}

// The process's current directory in the game folder while it lives, as the game expects.
class InFolder {
public:
    explicit InFolder(const GameFolder& folder) : previous_(QDir::currentPath()) {
        QDir::setCurrent(folder.qpath());
    }
    ~InFolder() { QDir::setCurrent(previous_); }

private:
    QString previous_;
};

// The game's window without the game: the same controls in the same places, the same menu
// tree, and a combo box with uniform rows; no catalogue, no rules.
class BareWindow : public QMainWindow {
public:
    BareWindow() {
        auto* client = new QWidget(this);
        client->setFixedSize(723, 421);
        setCentralWidget(client);
        QFont font17 = font();
        font17.setPixelSize(17);
        new QLabel(client);
        for (const QRect& rect : {QRect(424, 10, 288, 21), QRect(424, 304, 288, 21)}) {
            auto* caption = new QLabel(QStringLiteral("QUIZ"), client);
            caption->setGeometry(rect);
            caption->setFont(font17);
        }
        for (int top : {56, 96, 200, 240, 336}) {
            auto* field = new QLineEdit(client);
            field->setGeometry(424, top, top < 100 ? 188 : 288, 31);
            field->setFont(font17);
        }
        for (int top : {56, 96}) {
            auto* score = new QLineEdit(client);
            score->setGeometry(624, top, 88, 31);
            score->setFont(font17);
        }
        for (int left : {512, 618})
            (new QPushButton(QStringLiteral("Start"), client))->setGeometry(left, 379, 94, 31);
        combo = new QComboBox(client);
        combo->setGeometry(424, 152, 288, 31);
        combo->setFont(font17);
        static_cast<QListView*>(combo->view())->setUniformItemSizes(true);
        // Datei with 3 items; Einstellungen with submenus of 2, 4 and 4 checkable items, one
        // more and a separator; Hilfe with 2.
        QMenu* file = menuBar()->addMenu(QStringLiteral("Datei"));
        for (int i = 0; i < 3; ++i)
            file->addAction(QStringLiteral("Datei"));
        QMenu* settings = menuBar()->addMenu(QStringLiteral("Einstellungen"));
        for (int items : {2, 4, 0, 4}) {
            if (items == 0) {
                settings->addAction(QStringLiteral("Kurznamen"))->setCheckable(true);
                settings->addSeparator();
                continue;
            }
            QMenu* sub = settings->addMenu(QStringLiteral("Untermenü"));
            for (int i = 0; i < items; ++i)
                sub->addAction(QStringLiteral("Punkt"))->setCheckable(true);
        }
        QMenu* help = menuBar()->addMenu(QStringLiteral("Hilfe"));
        for (int i = 0; i < 2; ++i)
            help->addAction(QStringLiteral("Hilfe"));
    }

    // The toolkit's fastest way to fill a combo box with the same strings.
    void fill(const std::vector<std::string>& names) {
        QStringList list;
        list.reserve(static_cast<qsizetype>(names.size()));
        for (const std::string& name : names)
            list.append(QString::fromStdString(name));
        combo->clear();
        combo->addItems(list);
        combo->setCurrentIndex(0);
    }

    QComboBox* combo;
};

std::size_t countOnLevel(const TQuizAnimals& animals, char level) {
    std::size_t n = 0;
    for (const TQuizAnimal& animal : animals)
        n += IsOnLevel(animal, level);
    return n;
}

// The answer list's entries as the game makes them: from the catalogue as the game reads it,
// where an animal without a short name goes by its full name.
std::vector<std::string> entriesOf(const GameFolder& folder, char level) {
    TQuizAnimals animals;
    LoadAnimals(animals, folder.catalogue());
    TQuizAnimals levelAnimals;
    TQuizAnimalsDone done;
    SelectLevelAnimals(animals, level, levelAnimals, done);
    return FillAnimalList(levelAnimals, level == '1' || level == '2');
}

// Plays one player's quiz on level 2 through the window's button, never letting it reach its
// last answer (whose box would wait for a click): the quiz starts anew before that.
class Quiz {
public:
    explicit Quiz(const GameFolder& folder)
        : inFolder_(folder), questions_(countOnLevel(folder.animals(), '2')) {
        window_ = std::make_unique<TfMorvaskel>();
        showAndPaint(window_.get());
    }

    TfMorvaskel& window() { return *window_; }

    void beforeQuestion() {
        if (asked_ + 1 >= questions_) {
            window_->mFileNewClick();
            asked_ = 0;
        }
    }
    void question() {
        window_->btStartClick();
        ++asked_;
    }
    void answer() { window_->btStartClick(); }

private:
    InFolder inFolder_;
    std::size_t questions_;
    std::size_t asked_ = 0;
    std::unique_ptr<TfMorvaskel> window_;
};

std::string sampleFolder() {
    return MORVASKEL_SAMPLE_DIR;
}

void startupCase(benchmark::State& state, const GameFolder* f) {
    std::unique_ptr<InFolder> in;
    if (f)
        in = std::make_unique<InFolder>(*f);
    else
        QDir::setCurrent(QString::fromStdString(sampleFolder()));
    for (auto _ : state) {
        auto window = std::make_unique<TfMorvaskel>();
        showAndPaint(window.get());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

// A bare window; with a catalogue also one fread of it and its entries in a bare combo box.
void startupFloor(benchmark::State& state, const GameFolder* f) {
    std::vector<std::string> entries;
    if (f)
        entries = entriesOf(*f, '2');
    for (auto _ : state) {
        auto window = std::make_unique<BareWindow>();
        if (f) {
            std::ifstream in(f->catalogue(), std::ios::binary);
            std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(f->catalogue())),
                              '\0');
            in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            benchmark::DoNotOptimize(bytes.data());
            window->fill(entries);
        }
        showAndPaint(window.get());
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

void registerWindowCases() {
    const auto sampleSize = static_cast<std::int64_t>(
        std::filesystem::file_size(std::filesystem::path(sampleFolder()) / kCatalogueFileName) /
        kRecordSize);
    addCase(
        "start-up, sample", {sampleSize},
        [](benchmark::State& state) { startupCase(state, nullptr); },
        [](benchmark::State& state) { startupFloor(state, nullptr); });
    addCase(
        "start-up", sizes(),
        [](benchmark::State& state) {
            startupCase(state, &folder(state.range(0), Pictures::None));
        },
        [](benchmark::State& state) {
            startupFloor(state, &folder(state.range(0), Pictures::None));
        });

    addCase(
        "question", sizes(),
        [](benchmark::State& state) {
            Quiz quiz(folder(state.range(0), Pictures::Large));
            for (auto _ : state) {
                state.PauseTiming();
                quiz.beforeQuestion();
                state.ResumeTiming();
                quiz.question();
                state.PauseTiming();
                quiz.answer();
                state.ResumeTiming();
            }
        },
        // Decoding the question's picture and showing it. Each question shows another animal,
        // so each time another name in pics/ (the bench's pictures are links to a few files):
        // animals spread through the catalogue, in turn.
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::Large);
            constexpr std::size_t kFiles = 10'000;
            const std::size_t step = std::max<std::size_t>(1, f.animals().size() / kFiles);
            QStringList files;
            for (std::size_t i = 0; i < f.animals().size(); i += step)
                files.append(QString::fromStdString(f.picture(f.animals()[i]).string()));
            QLabel label;
            label.resize(400, 400);
            showAndPaint(&label);
            qsizetype next = 0;
            for (auto _ : state) {
                QImageReader reader(files[next], "jpg");
                label.setPixmap(QPixmap::fromImage(reader.read()));
                next = (next + 1) % files.size();
            }
        });

    addCase(
        "answer", sizes(),
        [](benchmark::State& state) {
            Quiz quiz(folder(state.range(0), Pictures::Large));
            for (auto _ : state) {
                state.PauseTiming();
                quiz.beforeQuestion();
                quiz.question();
                state.ResumeTiming();
                quiz.answer();
            }
        },
        // Showing a wrong answer in plain widgets: feedback and its colour, the right name, the
        // score and the button's caption, each answer after a picture as in the quiz.
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::Large);
            const QString file = QString::fromStdString(f.picture(f.animals().front()).string());
            QWidget widget;
            auto* picture = new QLabel(&widget);
            auto* answer = new QLineEdit(&widget);
            auto* right = new QLineEdit(&widget);
            auto* score = new QLineEdit(&widget);
            auto* button = new QPushButton(&widget);
            showAndPaint(&widget);
            const QString name = QString::fromStdString(f.animals().front().Name.str());
            int round = 0;
            for (auto _ : state) {
                state.PauseTiming();
                button->setText(QStringLiteral("Antwort"));
                // A question empties the feedback, so the answer writes it anew.
                answer->clear();
                right->clear();
                picture->setPixmap(QPixmap::fromImage(QImageReader(file, "jpg").read()));
                state.ResumeTiming();
                answer->setText(QStringLiteral("Diese Antwort ist falsch!"));
                QPalette palette = answer->palette();
                palette.setColor(QPalette::Text, Qt::red);
                answer->setPalette(palette);
                right->setText(QStringLiteral("Richtig: ") + name);
                score->setText(QString::number(++round % 100) + QStringLiteral(" %"));
                button->setText(QStringLiteral("Frage"));
            }
        });

    addCase(
        "filling the answer list", sizes(),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            InFolder in(f);
            TfMorvaskel window;
            showAndPaint(&window);
            TQuizAnimals level;
            TQuizAnimalsDone done;
            SelectLevelAnimals(f.animals(), '2', level, done);
            for (auto _ : state)
                window.FillAnimalList(level);
        },
        // The same entries, made the same way, into a bare combo box.
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            BareWindow window;
            showAndPaint(&window);
            TQuizAnimals level;
            TQuizAnimalsDone done;
            SelectLevelAnimals(f.animals(), '2', level, done);
            for (auto _ : state)
                window.fill(FillAnimalList(level, true));
        });

    addCase(
        "opening the answer list", sizes(),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            InFolder in(f);
            TfMorvaskel window;
            showAndPaint(&window);
            for (auto _ : state) {
                window.cobAnimals->showPopup();
                state.PauseTiming();
                window.cobAnimals->hidePopup();
                QCoreApplication::processEvents();
                // Each time the first opening after a fill, as after start-up or a level switch.
                window.FillAnimalList(window.run().aLevelAnimals());
                state.ResumeTiming();
            }
        },
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            BareWindow window;
            window.fill(entriesOf(f, '2'));
            showAndPaint(&window);
            for (auto _ : state) {
                window.combo->showPopup();
                state.PauseTiming();
                window.combo->hidePopup();
                QCoreApplication::processEvents();
                state.ResumeTiming();
            }
        });

    addCase(
        "level switch 1 <-> 2", sizes(),
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            InFolder in(f);
            TfMorvaskel window;
            showAndPaint(&window);
            bool one = false;
            for (auto _ : state) {
                one = !one;
                if (one)
                    window.mSettingsLevel1Click();
                else
                    window.mSettingsLevel2Click();
            }
        },
        // Copy, names, sort and a fresh bare combo box.
        [](benchmark::State& state) {
            const GameFolder& f = folder(state.range(0), Pictures::None);
            BareWindow window;
            showAndPaint(&window);
            bool one = false;
            for (auto _ : state) {
                one = !one;
                window.fill(levelListFloor(f.animals(), one ? '1' : '2', true));
            }
        });
}

// Run in a child process: starts the window (or a bare one that reads the catalogue's bytes)
// in the given game folder, opens the answer list and prints the peak resident memory in KiB.
int peakMemory(int argc, char** argv) {
    if (argc != 4)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int count = 1;
    QApplication application(count, argv);
    QDir::setCurrent(QString::fromLocal8Bit(argv[3]));
    if (std::strcmp(argv[2], "window") == 0) {
        TfMorvaskel window;
        showAndPaint(&window);
        window.cobAnimals->showPopup();
        QCoreApplication::processEvents();
        window.cobAnimals->hidePopup();
    } else {
        BareWindow window;
        showAndPaint(&window);
        std::ifstream in(kCatalogueFileName, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        benchmark::DoNotOptimize(bytes.data());
    }
    // The process's own high-water mark: getrusage's ru_maxrss would start from the parent's.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            std::printf("%ld\n", std::strtol(line.c_str() + 6, nullptr, 10));
    return 0;
}

// Peak memory of the window at the size against the bare window plus the catalogue's bytes.
void reportPeakMemory(std::int64_t n) {
    const GameFolder& f = folder(n, Pictures::None);
    auto child = [&](const char* what) {
        QProcess process;
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--peak-rss"), QString::fromUtf8(what), f.qpath()});
        process.waitForFinished(-1);
        return process.readAllStandardOutput().trimmed().toDouble() / 1024.0;
    };
    const double window = child("window");
    const double bare = child("bare");
    std::printf("%-34s %9lld %10.1f MiB %8.1f MiB %7.2f\n", "peak memory",
                static_cast<long long>(n), window, bare, bare > 0 ? window / bare : 0.0);
}

} // namespace bench
