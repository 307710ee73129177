/*
 * Turns loosely typed values into QVariants that keep their type even when null, and builds the
 * small named widgets and money texts of the finance screens. The campo overloads are picked by
 * argument type, so report rows can be filled with one name. The widgets belong to the parent
 * passed in, and their object names let findChild reach them.
 */
#pragma once

// Helpers shared by the files of this folder.

#include "Currency.h"
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>

inline const QString kData = QStringLiteral("dd/MM/yyyy");

// A field of a report row as the database gives it: an empty value is a null of its type.
inline QVariant campo(const QString& v) {
    // Only a null QString becomes a null variant; an empty but non-null one stays a value.
    return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v);
}
inline QVariant campo(const QDate& v) {
    return v.isNull() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(v);
}
inline QVariant campo(const QTime& v) {
    return v.isNull() ? QVariant(QMetaType::fromType<QTime>()) : QVariant(v);
}
inline QVariant campo(const std::optional<int>& v) {
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<int>());
}
inline QVariant campo(int v) {
    return v;
}
inline QVariant campo(ortaga::Currency v) {
    return QVariant::fromValue(v);
}

inline QVariant campo(const std::optional<ortaga::Currency>& v) {
    return v ? QVariant::fromValue(*v) : QVariant(QMetaType::fromType<ortaga::Currency>());
}

inline QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Otherwise Enter in a dialog's field could press this button.
    b->setAutoDefault(false);
    return b;
}

inline QString moeda(ortaga::Currency v) {
    return v.toBrazilian(2);
}

inline QPushButton* botao(QWidget* pai, const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

inline QLineEdit* campoData(QWidget* pai, const char* nome, const QDate& d) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // The mask supplies the slashes, so a null date leaves just "//" as the text.
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setText(d.toString(kData));
    return e;
}

inline QComboBox* escolha(QWidget* pai, const char* nome) {
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    return c;
}

// Rounds to cents before formatting, while moeda hands its value over unrounded.
inline QString moedaArredondada(ortaga::Currency v) {
    return v.rounded(2).toBrazilian(2);
}
