#pragma once

#include "ImportacaoXml.h"
#include "uDefault.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

// The one design of the three bulk XML import windows: a folder ("Caminho"), its files ("Notas") and the
// failed ones ("Erros"); "Importar Individual" takes one chosen file, "Importar Todos" every XML file of the
// chosen file's folder, Delete drops a file from the list and "Processar" imports the list. Only users who
// may add rows on the window's screen get the commands.
class TfrmImportaXmlLote : public TfrmDefault {
    Q_OBJECT
public:
    // `tela`: the menu command whose rights apply; `nome`: the form's name.
    TfrmImportaXmlLote(ortaga::Contexto& contexto, ortaga::nfe::TipoImportacao tipo, const QString& tela,
                       const QString& nome, QWidget* parent = nullptr);

    QLineEdit* edtNumero;
    QTabWidget* PageControl1;
    QListWidget* memLista;
    QListWidget* ListBoxErro;
    QPushButton* Button1; // "Processar"

    // "Importar Individual" and "Importar Todos" (named per window).
    QPushButton* botaoIndividual() const { return m_individual; }
    QPushButton* botaoTodos() const { return m_todos; }

    void importarIndividual();
    void importarTodos();
    void Button1Click();

protected:
    // Names the two choice buttons and the one F3 clicks.
    void nomearBotoes(const char* individual, const char* todos, QPushButton* f3);

private:
    // The file chosen after the question, or empty (the refusal already shown).
    QString escolher();
    bool podeImportar() const;

    ortaga::nfe::TipoImportacao m_tipo;
    QPushButton* m_individual;
    QPushButton* m_todos;
};
