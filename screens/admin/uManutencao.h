#pragma once

#include "Contexto.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTextBrowser;

// "Zerar Banco de Dados": empties the sales (or, in the second choice, every movement and register table) in
// one transaction, after a supervisor's authorisation and the user's confirmation; then the program ends.
class TfrmZerarBancoDados : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZerarBancoDados(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QProgressBar* p;
    QGroupBox* RgZerar;
    QButtonGroup* escolha;
    QPushButton* btnIniciar;

    // Replaced by tests: the supervisor's authorisation and the end of the program.
    std::function<bool()> autorizar;
    std::function<void()> encerrarPrograma;

    void btnIniciarClick();

private:
    ortaga::Contexto& m_contexto;
};

// "Exportar/Importar Dados": the current company's product registers into "cadastros.zip", or an archive of
// them back into this database (replacing its registers, in one transaction).
class TfrmExportImportDados : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExportImportDados(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QGroupBox* RgOpcao;
    QButtonGroup* opcao;
    QPushButton* btnIniciar;
    QProgressBar* p;

    // The file dialog of the import (tests replace it); empty when cancelled.
    std::function<QString(const QString& pasta)> escolherArquivo;

    void btnIniciarClick();

private:
    void exportar();
    void importar();
    ortaga::Contexto& m_contexto;
};

// "Script": runs the SQL the user types, after offering a backup.
class TfrmScript : public QDialog {
    Q_OBJECT
public:
    explicit TfrmScript(ortaga::Contexto& contexto, QWidget* parent = nullptr);

    QPlainTextEdit* MemoSql;
    QLabel* lblMsg;
    QPushButton* Button1;

    // The backup window shown before the script runs (tests replace it).
    std::function<void()> oferecerBackup;

    void Button1Click();

private:
    ortaga::Contexto& m_contexto;
};

// "Melhorias e Correções": the release notes, read-only.
class TfrmCorrecoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCorrecoes(QWidget* parent = nullptr);
    QTextBrowser* MemoCorrecoes;
};
