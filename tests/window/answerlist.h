// What the answer list offers, as the player reads it.
#pragma once

#include <QComboBox>
#include <QStringList>

inline QStringList entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}
