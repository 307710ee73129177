/*
 * Runs a bulk import in two steps: a choice button fills `memLista` with file names and
 * `edtNumero` with their folder, then Button1Click() joins the two again and hands each file to
 * one ImportacaoXml service. The list holds bare names, so its entries have to belong to the
 * folder shown. `m_tipo` selects both the texts and the kind of import. A file that fails leaves a
 * line in `ListBoxErro` and the run goes on; the totals decide which closing message appears.
 */
#include "ImportaXmlLote.h"

#include "Erro.h"
#include "Mensagens.h"
#include "Modal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::nfe::ImportacaoXml;
using ortaga::nfe::ResultadoArquivo;
using ortaga::nfe::TipoImportacao;

namespace {

// The texts are UTF-8 bytes with accented letters, so they go through QString::fromUtf8() where
// they are used.
struct Textos {
    const char* titulo;
    const char* pergunta;
    const char* sucesso;
};

const Textos& textos(TipoImportacao tipo) {
    static const Textos nfce{"Importar XML de NFCe", "Tem certeza que deseja importar XML?",
                             "NFC-e Importado com sucesso!"};
    static const Textos nfe{"Importar XML de NFe", "Tem certeza que Deseja Importar XML?",
                            "NF-e Importado com sucesso!"};
    static const Textos compra{"Importar Compra em Lote", "Tem certeza que deseja importar XML?",
                               "Importação finalizada!"};
    // NFCe and NFe are tested by name; whatever else arrives gets the purchase texts, so a new
    // import type needs its own branch here.
    return tipo == TipoImportacao::NFCe ? nfce : tipo == TipoImportacao::NFe ? nfe : compra;
}

} // namespace

TfrmImportaXmlLote::TfrmImportaXmlLote(ortaga::Contexto& contexto, TipoImportacao tipo, const QString& tela,
                                       const QString& nome, QWidget* parent)
    : TfrmDefault(contexto, parent), m_tipo(tipo) {
    setWindowTitle(QString::fromUtf8(textos(tipo).titulo));
    resize(720, 480);

    auto* caminho = new QGroupBox(QStringLiteral("Caminho"), this);
    edtNumero = new QLineEdit(caminho);
    edtNumero->setObjectName(QStringLiteral("edtNumero"));
    // Set by the file choice only.
    edtNumero->setReadOnly(true);
    auto* lc = new QHBoxLayout(caminho);
    lc->addWidget(edtNumero);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    memLista = new QListWidget(PageControl1);
    memLista->setObjectName(QStringLiteral("memLista"));
    ListBoxErro = new QListWidget(PageControl1);
    ListBoxErro->setObjectName(QStringLiteral("ListBoxErro"));
    PageControl1->addTab(memLista, QStringLiteral("Notas"));
    PageControl1->addTab(ListBoxErro, QStringLiteral("Erros"));

    m_todos = new QPushButton(QStringLiteral("Importar Todos"), this);
    m_individual = new QPushButton(QStringLiteral("Importar Individual"), this);
    Button1 = new QPushButton(QStringLiteral("Processar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* b : {m_todos, m_individual, Button1})
        b->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_todos);
    botoes->addWidget(m_individual);
    botoes->addStretch(1);
    botoes->addWidget(Button1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(caminho);
    v->addWidget(PageControl1, 1);
    v->addLayout(botoes);

    connect(m_individual, &QPushButton::clicked, this, &TfrmImportaXmlLote::importarIndividual);
    connect(m_todos, &QPushButton::clicked, this, &TfrmImportaXmlLote::importarTodos);
    connect(Button1, &QPushButton::clicked, this, &TfrmImportaXmlLote::Button1Click);
    // takeItem() gives up ownership of the entry, hence the delete. With no current row,
    // currentRow() is -1, takeItem() returns null and deleting null does nothing.
    teclaEm(Qt::Key_Delete, memLista, [this] { delete memLista->takeItem(memLista->currentRow()); });

    setObjectName(nome);
    Habilitacoes(tela);
    // Importing adds documents, people and products: the screen's add right.
    const bool pode = podeImportar();
    for (QPushButton* b : {m_todos, m_individual, Button1})
        b->setEnabled(pode);
}

// A supervisor passes even without the add right. The constructor uses the answer to enable the
// buttons, and Button1Click() asks again because it is public and can be called without its
// button.
bool TfrmImportaXmlLote::podeImportar() const {
    return sessao().supervisor || direitos.incluir;
}

// The constructor leaves the two choice buttons without object names, so a derived window calls
// this to name them and to say which button F3 clicks.
void TfrmImportaXmlLote::nomearBotoes(const char* individual, const char* todos, QPushButton* f3) {
    m_individual->setObjectName(QLatin1String(individual));
    m_todos->setObjectName(QLatin1String(todos));
    teclaBotao(Qt::Key_F3, f3);
}

// Both ways of choosing files pass through here. Answering no returns empty without a further
// message, while a cancelled file dialog shows "Arquivo inválido!". On success the folder is
// stored in `edtNumero`, where Button1Click() later reads it; on failure the old folder stays.
QString TfrmImportaXmlLote::escolher() {
    if (!Mensagens::confirmacao(QString::fromUtf8(textos(m_tipo).pergunta)))
        return QString();
    const QString arquivo =
        ortaga::forms::escolherArquivoAbrir(this, QStringLiteral("Abrir"), QString(), QString());
    if (arquivo.isEmpty()) {
        Mensagens::atencao(QStringLiteral("Arquivo inválido!"));
        return QString();
    }
    edtNumero->setText(QDir::toNativeSeparators(QFileInfo(arquivo).absolutePath()));
    return arquivo;
}

void TfrmImportaXmlLote::importarIndividual() {
    // Cleared before the choice: giving up here leaves an empty list, whereas importarTodos()
    // keeps the old one.
    memLista->clear();
    const QString arquivo = escolher();
    if (!arquivo.isEmpty())
        memLista->addItem(QFileInfo(arquivo).fileName());
}

void TfrmImportaXmlLote::importarTodos() {
    const QString arquivo = escolher();
    if (arquivo.isEmpty())
        return;
    // Cleared only once a file is chosen. The folder box has changed by now, so names from the
    // earlier folder may not stay in the list.
    memLista->clear();
    // The chosen file only points to the folder; what enters the list is what listarArquivos()
    // finds there.
    memLista->addItems(ImportacaoXml::listarArquivos(QFileInfo(arquivo).absolutePath()));
}

void TfrmImportaXmlLote::Button1Click() {
    if (!podeImportar())
        return;
    // The list may not change while it is being imported.
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, m_todos, m_individual, memLista})
        w->setEnabled(false);
    // Undoes the toNativeSeparators() of escolher(), which was for display.
    const QString pasta = QDir::fromNativeSeparators(edtNumero->text());
    ImportacaoXml servico(contexto().conexao(), sessao(), m_tipo);
    int importadas = 0, existentes = 0, erros = 0, avisos = 0;
    for (int i = 0; i < memLista->count(); ++i) {
        memLista->setCurrentRow(i);
        const QString arquivo = memLista->item(i)->text();
        // A fresh result for each file, so the totals below don't add an earlier file twice.
        ResultadoArquivo r;
        try {
            r = servico.importar(pasta, arquivo);
        } catch (const std::exception& e) {
            // An exception costs only this file: `r` was not assigned, so its counters stay as
            // created and the single line "name|message" counts as one error. The loop then takes
            // the next file.
            r.erros << arquivo + QLatin1Char('|') + ortaga::mensagemDe(e);
        }
        importadas += r.importadas;
        existentes += r.existentes;
        erros += int(r.erros.size());
        ListBoxErro->addItems(r.erros);
        avisos += int(r.avisos.size());
        for (const QString& a : std::as_const(r.avisos))
            ListBoxErro->addItem(QStringLiteral("Aviso: ") + a);
        // The window stays alive during a long run.
        QCoreApplication::processEvents();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Button1, m_todos, m_individual, memLista})
        w->setEnabled(true);
    // Tested before the plain success, which would hide the warnings. With 5 documents imported, 2
    // warnings and no error, the message names 5 and 2 and the "Erros" tab opens. If there are
    // errors too, the warnings appear only as lines in that tab.
    if (erros == 0 && avisos > 0) {
        PageControl1->setCurrentWidget(ListBoxErro);
        Mensagens::atencao(
            QStringLiteral("Importação concluída: %1 documento(s) importado(s), %2 assinado(s) por "
                           "certificado fora da ICP-Brasil.\r\nVeja a aba \"Erros\".")
                .arg(importadas)
                .arg(avisos));
        return;
    }
    if (erros == 0) {
        Mensagens::informacao(QString::fromUtf8(textos(m_tipo).sucesso));
        return;
    }
    // Failures are not reported as a success.
    PageControl1->setCurrentWidget(ListBoxErro);
    Mensagens::atencao(QStringLiteral("Importação concluída com erros: %1 documento(s) importado(s), %2 já "
                                      "existente(s) e %3 erro(s).\r\nVeja a aba \"Erros\".")
                           .arg(importadas)
                           .arg(existentes)
                           .arg(erros));
}
