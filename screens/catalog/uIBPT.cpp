/*
 * Lets the user pick a CSV file, hands its path to `TabelasFiscais` and shows what came back.
 * `Button1Click` only writes a path into `edArquivo`; `btAbrirClick` imports from whatever text
 * stands there and passes the result to `mostrarResultado`, which chooses the message, the tab and
 * whether the grid is read again. `vTipo` steers each step, and a value other than "IBPT" or
 * "CEST" is handled as the cClassTrib table throughout. The grid shows the stored table as
 * `TabelasFiscais` lists it, not the lines of the chosen file.
 */
#include "uIBPT.h"

#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "TabelasFiscais.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using ortaga::ResultadoImportacao;

namespace {

// The comparison is exact and case-sensitive: "ibpt" would not match here nor as "CEST", and would
// end up in the cClassTrib branches.
bool modoIBPT(const QString& tipo) {
    return tipo == QLatin1String("IBPT");
}

QString caption(const QString& tipo) {
    if (modoIBPT(tipo))
        return QStringLiteral("IBPT/NCM");
    if (tipo == QLatin1String("CEST"))
        return QStringLiteral("CEST");
    return QStringLiteral("Classificação Tributária");
}

} // namespace

// `tipo` and `ufEmpresa` are moved into members, so the body must read `vTipo` and `m_uf`; the
// parameters may already be empty.
TfrmIBPT::TfrmIBPT(ortaga::Conexao& conexao, QString tipo, QString ufEmpresa, QWidget* parent)
    : QDialog(parent), vTipo(std::move(tipo)), m_tabelas(std::make_unique<ortaga::TabelasFiscais>(conexao)),
      m_uf(std::move(ufEmpresa)) {
    setWindowTitle(caption(vTipo));
    // A file cut at a line end reads whole: a table that would shrink to less than half is asked about.
    m_tabelas->confirmarReducao = [](int atuais, int novas) {
        return Mensagens::confirmacao(
            QStringLiteral(
                "A tabela tem hoje %1 registros e o arquivo traz apenas %2.\r\nO arquivo pode estar "
                "incompleto. Deseja substituir a tabela mesmo assim?")
                .arg(atuais)
                .arg(novas));
    };
    resize(1000, 620);
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Selecione o arquivo (*.csv)")), 0, 0, 1, 3);
    edArquivo = new QLineEdit;
    Button1 = new QPushButton(QStringLiteral("..."));
    btAbrir = new QPushButton(QStringLiteral("Atualizar"));
    topo->addWidget(edArquivo, 1, 0);
    topo->addWidget(Button1, 1, 1);
    topo->addWidget(btAbrir, 1, 2);
    lVersao = new QLabel(QStringLiteral("Versão:"));
    Label4 = new QLabel(QStringLiteral("Quantidade de itens: "));
    lbVigencia = new QLabel(QStringLiteral("Vigência: "));
    lblChave = new QLabel(QStringLiteral("Chave: "));
    lblFonte = new QLabel(QStringLiteral("Fonte:"));
    auto* rotulos = new QHBoxLayout;
    // The labels are created in each mode, so the pointers are valid everywhere, but they are
    // shown only for IBPT, the one mode that fills them.
    for (QLabel* l : {lVersao, Label4, lbVigencia, lblChave, lblFonte}) {
        rotulos->addWidget(l);
        l->setVisible(modoIBPT(vTipo));
    }
    layout->addLayout(topo);
    layout->addLayout(rotulos);

    PageControl1 = new QTabWidget;
    grade = new QTableWidget;
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->horizontalHeader()->setStretchLastSection(true);
    // The titles fix the column count, so their number and order must match the string lists built
    // in `carregarGrade`: eight for IBPT, three for the other two. A cell set beyond the last
    // column would not appear.
    QStringList titulos;
    if (modoIBPT(vTipo))
        titulos = {"NCM", "EX", "Tipo", "Descrição", "Nacional", "Importado", "Estadual", "Municipal"};
    else if (vTipo == QLatin1String("CEST"))
        titulos = {"CEST", "NCM", "Descrição"};
    else
        titulos = {"CST-IBS/CBS", "cClassTrib", "Descrição"};
    grade->setColumnCount(int(titulos.size()));
    grade->setHorizontalHeaderLabels(titulos);
    PageControl1->addTab(grade, QStringLiteral("Dados"));
    Memo1 = new QPlainTextEdit;
    Memo1->setReadOnly(true);
    // With this policy a right click lists the widget's own actions, here just "Copiar", in place
    // of the standard menu of a text box.
    Memo1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* copiar = new QAction(QStringLiteral("Copiar"), Memo1);
    Memo1->addAction(copiar);
    PageControl1->addTab(Memo1, QStringLiteral("Erros"));
    PageControl1->setCurrentIndex(0);
    layout->addWidget(PageControl1);

    connect(Button1, &QPushButton::clicked, this, &TfrmIBPT::Button1Click);
    connect(btAbrir, &QPushButton::clicked, this, &TfrmIBPT::btAbrirClick);
    connect(copiar, &QAction::triggered, this, &TfrmIBPT::Copiar2Click);
    ortaga::forms::enterComoTab(this);
    // Comes last because it writes to `grade` and, for IBPT, to `Label4`, which must exist by
    // then. The window therefore opens with the rows already stored.
    carregarGrade();
}

TfrmIBPT::~TfrmIBPT() = default;

void TfrmIBPT::Button1Click() {
    const QString pasta = QDir(ortaga::pastaPrograma())
                              .filePath(modoIBPT(vTipo)                  ? QStringLiteral("IBPT")
                                        : vTipo == QLatin1String("CEST") ? QStringLiteral("CEST")
                                                                         : QStringLiteral("Class Trib"));
    const QString filtro = modoIBPT(vTipo)                  ? QStringLiteral("Tabela IBPTax (*.csv)")
                           : vTipo == QLatin1String("CEST") ? QStringLiteral("Tabela CEST (*.csv)")
                                                            : QStringLiteral("Tabela Class. Trib (*.csv)");
    const QString arquivo = QFileDialog::getOpenFileName(this, windowTitle(), pasta, filtro);
    // A cancelled dialog returns a null string; leaving here keeps the path that was in the field.
    if (arquivo.isNull())
        return;
    if (arquivo.trimmed().isEmpty()) {
        Mensagens::atencao(QStringLiteral("Arquivo inválido!"));
        return;
    }
    edArquivo->setText(arquivo);
}

// Runs the import that fits the mode and turns an exception into a `Falhou` result, so that both
// ways of failing reach the same log line and the same display.
void TfrmIBPT::btAbrirClick() {
    const QString caminho = edArquivo->text();
    // Cleared before the import so that the "Erros" tab holds the messages of this run alone.
    Memo1->clear();
    // Stays disabled until the result has been shown, message boxes included, so a second click
    // cannot start another import meanwhile.
    btAbrir->setEnabled(false);
    ResultadoImportacao r;
    try {
        if (modoIBPT(vTipo))
            r = m_tabelas->importarIBPT(caminho, m_uf);
        else if (vTipo == QLatin1String("CEST"))
            r = m_tabelas->importarCEST(caminho);
        else
            r = m_tabelas->importarClassTrib(caminho);
    } catch (const std::exception& e) {
        r.situacao = ResultadoImportacao::Situacao::Falhou;
        r.erros << ortaga::mensagemDe(e);
    }
    // The log takes the last error, which after an exception is the text just added. A `Falhou`
    // result must carry at least one error, since `last()` needs a non-empty list. CEST and
    // cClassTrib share the -83 prefix.
    if (r.situacao == ResultadoImportacao::Situacao::Falhou)
        GravaLog((modoIBPT(vTipo) ? QStringLiteral("Erro -84: ") : QStringLiteral("Erro -83: ")) +
                 r.erros.last());
    mostrarResultado(r);
    btAbrir->setEnabled(true);
}

void TfrmIBPT::mostrarResultado(const ResultadoImportacao& r) {
    using S = ResultadoImportacao::Situacao;
    // These outcomes end with a message alone: the grid, the labels and the current tab stay as
    // they were.
    if (r.situacao == S::ArquivoInexistente || r.situacao == S::UfInvalida || r.situacao == S::Mantido) {
        Mensagens::informacao(r.mensagem());
        return;
    }
    // `appendPlainText` already starts a new paragraph, so the added line break leaves a blank
    // line between errors.
    for (const QString& e : r.erros)
        Memo1->appendPlainText(e + QStringLiteral("\n"));
    // Read again even when the import failed or had errors, so the grid shows what the table holds
    // now.
    carregarGrade();
    // Version, validity, key and source come from the import result, not from the stored table.
    // They are bare captions when the window opens and stay unchanged after an import that did not
    // succeed.
    if (modoIBPT(vTipo) && r.importado()) {
        lVersao->setText(QStringLiteral("Versão: ") + r.versao);
        lbVigencia->setText(
            QStringLiteral("Vigência: ") +
            QStringLiteral("%1 à %2").arg(r.vigenciaInicio.toString(QStringLiteral("dd/MM/yyyy")),
                                          r.vigenciaFim.toString(QStringLiteral("dd/MM/yyyy"))));
        lblChave->setText(QStringLiteral("Chave: ") + r.chave);
        lblFonte->setText(QStringLiteral("Fonte: ") + r.fonte);
    }
    // Only an import without a single error ends here. One that succeeded but has entries in
    // `erros` goes on to the "Erros" tab and the error message, while a file without lines gets a
    // warning.
    if (r.importado() && r.erros.isEmpty()) {
        Mensagens::informacao(r.mensagem());
        return;
    }
    PageControl1->setCurrentWidget(Memo1);
    if (r.situacao == S::SemLinhas)
        Mensagens::atencao(r.mensagem());
    else
        Mensagens::erro(r.mensagem());
}

// Turns the rows of the mode's table into plain string lists, in the order of the column titles,
// so that one loop can fill the grid for all three modes.
void TfrmIBPT::carregarGrade() {
    QList<QStringList> linhas;
    if (modoIBPT(vTipo)) {
        for (const ortaga::LinhaIBPT& l : m_tabelas->listarIBPT())
            linhas << QStringList{l.codigo,
                                  l.ex,
                                  QString::number(l.tipo),
                                  l.descricao,
                                  l.nacionalFederal,
                                  l.importadosFederal,
                                  l.estadual,
                                  l.municipal};
        Label4->setText(QStringLiteral("Quantidade de itens: ") + QString::number(linhas.size()));
    } else if (vTipo == QLatin1String("CEST")) {
        for (const ortaga::LinhaCEST& l : m_tabelas->listarCEST())
            linhas << QStringList{l.cest, l.ncm, l.descricao};
    } else {
        for (const ortaga::LinhaClassTrib& l : m_tabelas->listarClassTrib())
            linhas << QStringList{l.cst, l.ctrib, l.descricao};
    }
    // Repainting is held back while the cells are written and must be switched on again at the
    // end, or the grid would stay frozen. The row count is set before the cells because `setItem`
    // needs an existing row; the grid owns the items and deletes those it replaces.
    grade->setUpdatesEnabled(false);
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int j = 0; j < linhas[i].size(); ++j)
            grade->setItem(i, j, new QTableWidgetItem(linhas[i][j]));
    grade->setUpdatesEnabled(true);
}

void TfrmIBPT::Copiar2Click() {
    const QString texto = Memo1->toPlainText().trimmed();
    // With no errors to copy, the clipboard keeps its content and no message appears.
    if (texto.isEmpty())
        return;
    QApplication::clipboard()->setText(texto);
    Mensagens::informacao(QStringLiteral("Copiado com sucesso!"));
}
