#pragma once

#include "Registro.h"
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

// The edit controls of a register bound to the columns of its row: `escrever` shows a row, `ler` puts what
// was typed back into it. Values go to the register as typed (text; numbers in the Brazilian form); the
// register checks and converts them.
class CamposTela {
public:
    // Text as typed.
    void texto(QLineEdit* edit, const QString& coluna);
    // A number shown with `casas` decimals and a decimal comma ("12,000").
    void numero(QLineEdit* edit, const QString& coluna, int casas);
    // "S" when checked, "N" otherwise (a null value shows unchecked).
    void marca(QCheckBox* caixa, const QString& coluna);
    // The item whose data is the value; an unknown value shows no item and reads back unchanged.
    void lista(QComboBox* lista, const QString& coluna);

    void escrever(const ortaga::Registro& linha);
    // Throws Erro for a bound column the row's register doesn't have.
    void ler(ortaga::Registro& linha) const;
    // The control of a column (nullptr when none).
    QWidget* editor(const QString& coluna) const;
    QWidget* primeiro() const;

private:
    struct Vinculo {
        QString coluna;
        QWidget* editor;
        std::function<void(const QVariant&)> escrever;
        std::function<QVariant(const QVariant&)> ler; // gets the value shown, returns the value read
    };
    QList<Vinculo> m_vinculos;
    ortaga::Registro m_mostrado;
};
