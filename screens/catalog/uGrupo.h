#pragma once

#include "uListaEdicao.h"

class QCheckBox;

// Registers of product groups, brands and fiscal benefit codes. Each is a list-and-edit register; the row
// current when the window closes is what a quick register hands back (`registroAtual`).
class TfrmGrupo : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmGrupo(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QCheckBox* ckAtivo;
    QPushButton* btnExportar; // created hidden, no key

    void btnImpClick() override;
    // Writes the list, with its filter and order, to "Exportação/Grupos.json" under the program folder.
    void btnExportarClick();
};

class TfrmMarca : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmMarca(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QCheckBox* ckAtivo;

    void btnImpClick() override;
};

class TfrmBeneficio : public TfrmListaEdicao {
    Q_OBJECT
public:
    explicit TfrmBeneficio(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QLineEdit* edtCodigo;
    QLineEdit* edtAbreviatura;
    QLineEdit* edtDescricao;
    QList<QCheckBox*> ckCst; // "CST 00" ... "CST 90"
};

// Shows the preview of a list: the template (from the "Relatorio" folder, or kept in the program when
// `interno`), the rows as dataset `dataset` with `campos`, and the session's company as "frxDBEmpresa".
// "Informações não encontradas!" for an empty list. The button is disabled meanwhile, also when printing
// fails.
void imprimirCadastro(QPushButton* botao, const QString& modelo, bool interno, const QString& dataset,
                      const QStringList& campos, const QList<ortaga::Registro>& linhas,
                      ortaga::Contexto& contexto, QWidget* pai);
// The same for a window that has no context (the company `empresa`).
void imprimirCadastro(QPushButton* botao, const QString& modelo, bool interno, const QString& dataset,
                      const QStringList& campos, const QList<ortaga::Registro>& linhas,
                      ortaga::Conexao& conexao, int empresa, QWidget* pai);
