#pragma once

#include "CidadesIBGE.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

class QDate;

// Controls the people registers share: the states' drop-down, the city chooser (IBGE code box and the
// city register's drop-down) and the date boxes.
namespace ortaga::forms {

// The 27 states, "AC" to "TO" (item data = the abbreviation).
QComboBox* novaListaUF(QWidget* pai);
// An edit box for a date, "dd/mm/yyyy".
QLineEdit* novaData(QWidget* pai);
// A date shown in a date box (null: empty), and what it holds ("dd/mm/yyyy" as typed; empty when blank).
void escreverData(QLineEdit* edit, const QVariant& valor);
QVariant lerData(const QLineEdit* edit);

// The city of a register: a box with the IBGE code and a drop-down of the cities ("NAME - UF", by name).
// Choosing a city writes its code; a typed code chooses its city when the box is left.
class SeletorCidade : public QWidget {
    Q_OBJECT
public:
    explicit SeletorCidade(QWidget* pai = nullptr);

    QLineEdit* edtCodigo;
    QComboBox* cbCidade;

    void carregar(const QList<ortaga::CidadeIBGE>& cidades);
    // Shows the code and chooses its city; false when no city of the list has it.
    bool definir(const QVariant& codigo);
    // The code in the box (0 when it is not a number).
    int codigo() const;
    // Name of the chosen city (null when none is chosen).
    QString nome() const;
    bool localizada() const { return cbCidade->currentIndex() >= 0; }

signals:
    // The user chose a city or typed a code.
    void alterada();

private:
    QList<ortaga::CidadeIBGE> m_cidades;
};

} // namespace ortaga::forms
