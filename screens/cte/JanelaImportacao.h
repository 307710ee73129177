#pragma once

#include "Lista.h"
#include "uDefault.h"

#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// A window that brings one document into an open one: from a company of the program and its number, or
// from an XML file ("Ler XML"). The origin's fields stand on rows 1 and 2 of `grade` (row 0 is the
// window's own), "F2 Importar" and "Esc Sair" below; F2 imports, "Esc Sair" leaves.
class JanelaImportacao : public TfrmDefault {
    Q_OBJECT
public:
    QCheckBox* chkLerXml;
    QLabel* lblOrigem; // "Empresa" or "Caminho"
    QComboBox* cbEmpresa;
    QLabel* lblNumero;
    QLineEdit* edtNumero;
    QLineEdit* edtCaminho;
    QPushButton* btnArquivo; // "..."
    QPushButton* btnImportar;
    QPushButton* btnSair;

    // Chooses the XML file (tests replace it); empty when none was chosen.
    std::function<QString(QWidget*)> escolherArquivo;

    virtual void btnImportarClick() = 0;

protected:
    JanelaImportacao(ortaga::Contexto& contexto, QWidget* parent);

    // Lists the companies, the session's one chosen.
    void listarEmpresas(const QList<ortaga::ItemLista>& empresas);
    // Shows the file's fields or the company's and the number's, as "Ler XML" says.
    virtual void alternar();

    QGridLayout* grade;
};
