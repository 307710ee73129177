#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace ortaga {
class Conexao;
class TabelasFiscais;
struct ResultadoImportacao;
} // namespace ortaga

// Imports one of the public tax tables (IBPT/NCM, CEST or the cClassTrib codes) from a CSV file; the menu
// item chooses the table through `vTipo` ("IBPT", "CEST", "ClassTrib") and the caption.
class TfrmIBPT : public QDialog {
    Q_OBJECT
public:
    // `ufEmpresa`: the current company's state, which an IBPT file must carry in its name.
    TfrmIBPT(ortaga::Conexao& conexao, QString vTipo, QString ufEmpresa, QWidget* parent = nullptr);
    ~TfrmIBPT() override;

    QString vTipo;
    QLineEdit* edArquivo;
    QPushButton* Button1;
    QPushButton* btAbrir;
    QLabel* lVersao;
    QLabel* Label4;
    QLabel* lbVigencia;
    QLabel* lblChave;
    QLabel* lblFonte;
    QTabWidget* PageControl1;
    QTableWidget* grade;   // the mode's data tab
    QPlainTextEdit* Memo1; // "Erros"

    void Button1Click();
    void btAbrirClick();
    void Copiar2Click();

private:
    void carregarGrade();
    void mostrarResultado(const ortaga::ResultadoImportacao& r);
    std::unique_ptr<ortaga::TabelasFiscais> m_tabelas;
    QString m_uf;
};
