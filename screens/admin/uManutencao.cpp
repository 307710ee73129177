/*
 * Holds the maintenance dialogs: the data reset, the export and import of registers, the SQL
 * script and the release notes. The first three keep the context by reference, so it must outlive
 * them, and get their work done by its ServicoAdmin. Steps that need another window or end the
 * program are function members given a default in the constructor and looked up at the click, so a
 * replacement has to be in place by then. The import alone moves its work to a second thread; its
 * results and progress come back to the window's thread before any widget is touched.
 */
#include "uManutencao.h"

#include "BackupRestauracao.h"
#include "Empresas.h"
#include "Erro.h"
#include "ExportacaoCadastros.h"
#include "GravaLog.h"
#include "ManutencaoBanco.h"
#include "Mensagens.h"
#include "Modal.h"
#include "Programa.h"
#include "ServicoAdmin.h"
#include "uBackup.h"
#include "uSupervisor.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

using ortaga::Mensagens;
using namespace ortaga::admin;

TfrmZerarBancoDados::TfrmZerarBancoDados(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto) {
    setObjectName(QStringLiteral("frmZerarBancoDados"));
    setWindowTitle(QStringLiteral("Zerar Banco de Dados"));
    // Asked at each click on the start button; a false answer ends the click before anything is
    // deleted.
    autorizar = [this] {
        return AutorizaSupervisor(m_contexto, QStringLiteral("mnZerar"), QStringLiteral("AUTORIZACAO"),
                                  QStringLiteral("Zerar dados"));
    };
    encerrarPrograma = [this] { ortaga::forms::encerrarPrograma(m_contexto); };
    auto* raiz = new QVBoxLayout(this);
    RgZerar = new QGroupBox(QStringLiteral("Selecione"));
    RgZerar->setObjectName(QStringLiteral("RgZerar"));
    auto* opcoes = new QVBoxLayout(RgZerar);
    escolha = new QButtonGroup(this);
    const char* titulos[] = {"Somente Vendas", "Todo Banco de Dados"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(titulos[i]));
        // The ids carry the choice: btnIniciarClick takes 1 as the whole database and any other
        // value as sales only.
        escolha->addButton(b, i);
        opcoes->addWidget(b);
    }
    escolha->button(0)->setChecked(true);
    // As delivered only the sales reset is offered.
    RgZerar->setVisible(false);
    RgZerar->setEnabled(false);
    raiz->addWidget(RgZerar);
    p = new QProgressBar;
    p->setObjectName(QStringLiteral("p"));
    p->setRange(0, 100);
    p->setValue(0);
    raiz->addWidget(p);
    btnIniciar = new QPushButton(QStringLiteral("Iniciar"));
    btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    raiz->addWidget(btnIniciar);
    connect(btnIniciar, &QPushButton::clicked, this, &TfrmZerarBancoDados::btnIniciarClick);
    resize(360, 160);
}

// The order matters: backup warning, supervisor, confirmation, and only then the reset. Refusing
// either question leaves the data and the button as they were.
void TfrmZerarBancoDados::btnIniciarClick() {
    Mensagens::atencao(QStringLiteral("ATENÇÂO! Realize um backup ou cópia de segurança da base de dados"));
    if (!autorizar())
        return;
    const bool tudo = escolha->checkedId() == 1;
    // Sim deletes data: Não is the default button.
    if (!Mensagens::confirmacaoNaoPadrao(
            tudo ? QStringLiteral("ATENÇÂO! Tem certeza que deseja apagar todos os dados do Sistema?")
                 : QStringLiteral("ATENÇÂO! Tem certeza que deseja apagar todas as vendas do Sistema?")))
        return;
    // Stays disabled after a success, since the dialog then closes and the program ends; only the
    // failure path enables it again.
    btnIniciar->setEnabled(false);
    try {
        m_contexto.servico<ServicoAdmin>().zerar(tudo ? ModoZerar::Tudo : ModoZerar::Vendas,
                                                 [this](int valor) { p->setValue(valor); });
    } catch (const std::exception& e) {
        // The chosen mode decides both the logged code and the text: -87 for the whole database,
        // -86 for sales only.
        const QString mensagem = ortaga::mensagemDe(e);
        GravaLog((tudo ? QStringLiteral("Erro -87: ") : QStringLiteral("Erro -86: ")) + mensagem);
        Mensagens::erro((tudo ? QStringLiteral("Erro ao zerar a base de dados!\r\n")
                              : QStringLiteral("Erro ao zerar as vendas da base de dados!\r\n")) +
                        mensagem);
        // Puts the dialog back to its starting state, so the reset can be tried again without
        // reopening it.
        p->setValue(0);
        btnIniciar->setEnabled(true);
        return;
    }
    Mensagens::informacao(
        QStringLiteral("Operação realizada com sucesso!\r\nReinicie o Sistema para aplicar as alterações."));
    // accept only hides the dialog and sets its result; the handler goes on, so the program is
    // ended with this window already closed.
    accept();
    encerrarPrograma();
}

TfrmExportImportDados::TfrmExportImportDados(ortaga::Contexto& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto) {
    setObjectName(QStringLiteral("frmExportImportDados"));
    setWindowTitle(QStringLiteral("Exportar/Importar Dados"));
    // Receives the folder to start in and returns the chosen path, or an empty string on cancel,
    // which importar relies on.
    escolherArquivo = [this](const QString& pasta) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir arquivo"), pasta,
                                            QStringLiteral("Dados (*.zip)"));
    };
    auto* raiz = new QVBoxLayout(this);
    RgOpcao = new QGroupBox(QStringLiteral("Selecione"));
    RgOpcao->setObjectName(QStringLiteral("RgOpcao"));
    auto* opcoes = new QVBoxLayout(RgOpcao);
    opcao = new QButtonGroup(this);
    const char* titulos[] = {"Exportar", "Importar"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(titulos[i]));
        opcao->addButton(b, i);
        opcoes->addWidget(b);
    }
    opcao->button(0)->setChecked(true);
    raiz->addWidget(RgOpcao);
    p = new QProgressBar;
    p->setObjectName(QStringLiteral("p"));
    p->setRange(0, 100);
    p->setValue(0);
    // An empty format shows no percentage; the bar's text is used for the step labels that the
    // export and import report.
    p->setFormat(QString());
    raiz->addWidget(p);
    btnIniciar = new QPushButton(QStringLiteral("Iniciar"));
    btnIniciar->setObjectName(QStringLiteral("btnIniciar"));
    raiz->addWidget(btnIniciar);
    connect(btnIniciar, &QPushButton::clicked, this, &TfrmExportImportDados::btnIniciarClick);
    resize(360, 200);
}

void TfrmExportImportDados::btnIniciarClick() {
    if (opcao->checkedId() == 1)
        importar();
    else
        exportar();
}

void TfrmExportImportDados::exportar() {
    if (!Mensagens::confirmacao(QStringLiteral("Deseja exportar os dados de cadastros?")))
        return;
    const auto progresso = [this](int valor, const QString& rotulo) {
        p->setValue(valor);
        p->setFormat(rotulo);
    };
    btnIniciar->setEnabled(false);
    try {
        const int empresa = m_contexto.sessao().empresa;
        // The CNPJ of the session's company goes into the choice of the export folder under the
        // program's folder.
        const QString cnpj = m_contexto.servico<ortaga::Empresas>().campo(empresa, QStringLiteral("CNPJ"));
        const QString arquivo = m_contexto.servico<ServicoAdmin>().cadastros().exportar(
            pastaExportacao(ortaga::pastaPrograma(), cnpj), progresso);
        // An empty path means that no file was written, and then no success is announced.
        if (!arquivo.isEmpty())
            Mensagens::informacao(QStringLiteral("Dados exportados com sucesso!"));
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -85: ") + ortaga::mensagemDe(e));
        Mensagens::erro(QStringLiteral("Erro ao exportar os dados!\r") + ortaga::mensagemDe(e));
    }
    // Reached after success and failure alike, because the catch above does not return; otherwise
    // the last step's label would stay and the button would remain disabled.
    p->setFormat(QString());
    btnIniciar->setEnabled(true);
}

void TfrmExportImportDados::importar() {
    Mensagens::atencao(QStringLiteral("ATENÇÂO! Realize um backup ou cópia de segurança da base de dados"));
    if (!Mensagens::confirmacao(QStringLiteral("Tem certeza que deseja importar os dados de cadastros?")))
        return;
    // A cancelled dialog imports nothing.
    const QString arquivo =
        escolherArquivo(QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("exportação")));
    if (arquivo.isEmpty())
        return;
    // The comparison is exact and case-sensitive on the name without its folder: "cadastros
    // (1).zip" and "Cadastros.zip" are both refused.
    if (QFileInfo(arquivo).fileName() != QLatin1String("cadastros.zip")) {
        Mensagens::atencao(QStringLiteral("Arquivo cadastros.zip não encontrado!"));
        return;
    }
    // The event loop below goes on handling clicks, so an enabled button could start a second
    // import during the first.
    btnIniciar->setEnabled(false);
    // The import runs on a thread of its own with a connection of its own; the window repaints and shows
    // its progress meanwhile.
    const auto trabalho = m_contexto.servico<ServicoAdmin>().cadastros().importacaoSeparada(arquivo);
    // Written by the worker and read here only after wait() has returned, so these two need no
    // lock.
    bool importado = false;
    QString erro;
    // A queued progress update may run after the dialog is gone; the pointer is null by then and
    // the update is dropped.
    QPointer<TfrmExportImportDados> janela(this);
    // The lambda captures by reference, so this function must not return before the thread has
    // ended.
    std::unique_ptr<QThread> tarefa(QThread::create([&] {
        try {
            importado = trabalho([janela](int valor, const QString& rotulo) {
                // Widgets may be touched only in the GUI thread. The update is queued to qApp,
                // which lives there, and is run by the loop in espera while the worker carries on.
                QMetaObject::invokeMethod(
                    qApp,
                    [janela, valor, rotulo] {
                        if (!janela)
                            return;
                        janela->p->setValue(valor);
                        // A report without a label moves the bar and keeps the text of the current
                        // step.
                        if (!rotulo.isEmpty())
                            janela->p->setFormat(rotulo);
                    },
                    Qt::QueuedConnection);
            });
        } catch (const std::exception& e) {
            // An exception must not leave the thread's function, so its message is kept as text
            // and shown by the GUI thread.
            erro = ortaga::mensagemDe(e);
        }
    }));
    QEventLoop espera;
    // Connected before the start so that a very short import cannot finish unnoticed. The signal
    // comes from the worker's thread, so quit is queued and still ends the loop if exec begins
    // later.
    connect(tarefa.get(), &QThread::finished, &espera, &QEventLoop::quit);
    tarefa->start();
    espera.exec();
    // finished is emitted shortly before the thread really ends; waiting here keeps the unique_ptr
    // from destroying a QThread that is still running.
    tarefa->wait();
    // The error is tested first because importado is also false after an exception. False without
    // an error means that the archive held none of the expected files.
    if (!erro.isEmpty()) {
        GravaLog(QStringLiteral("Erro -86: ") + erro);
        Mensagens::erro(QStringLiteral("Erro ao importar os dados!\r") + erro);
    } else if (importado) {
        Mensagens::informacao(QStringLiteral("Dados importados com sucesso!"));
    } else {
        Mensagens::erro(QStringLiteral("Dados não foram importados!\rO arquivo não traz produtos.json, "
                                       "produto_composicao.json nem produto_grade.json."));
    }
    p->setFormat(QString());
    p->setValue(0);
    btnIniciar->setEnabled(true);
}

TfrmScript::TfrmScript(ortaga::Contexto& contexto, QWidget* parent) : QDialog(parent), m_contexto(contexto) {
    setObjectName(QStringLiteral("frmScript"));
    setWindowTitle(QStringLiteral("Script"));
    // The backup window is modal and lives only for this call. Its result is not used:
    // Button1Click goes on to the script however the window was closed.
    oferecerBackup = [this] {
        TfrmBackup backup(m_contexto.servico<ServicoAdmin>().backup(), ortaga::pastaPrograma(), this);
        backup.encerrarPrograma = [this] { ortaga::forms::encerrarPrograma(m_contexto); };
        ortaga::forms::executarModal(backup);
    };
    auto* raiz = new QVBoxLayout(this);
    auto* aviso =
        new QLabel(QStringLiteral("ATENÇÃO!!! ANTES DE EXECUTAR O CAMANDO SQL FAÇA O BACKUP DO SISTEMA."));
    aviso->setStyleSheet(QStringLiteral("font-weight: bold; color: red"));
    raiz->addWidget(aviso);
    MemoSql = new QPlainTextEdit;
    MemoSql->setObjectName(QStringLiteral("MemoSql"));
    raiz->addWidget(MemoSql, 1);
    auto* rodape = new QHBoxLayout;
    lblMsg = new QLabel;
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    rodape->addWidget(lblMsg, 1);
    Button1 = new QPushButton(QStringLiteral("Executar SQL"));
    Button1->setObjectName(QStringLiteral("Button1"));
    // Buttons in a QDialog are auto-default, so without this an Enter pressed outside the editor
    // could run the script.
    Button1->setAutoDefault(false);
    rodape->addWidget(Button1);
    raiz->addLayout(rodape);
    connect(Button1, &QPushButton::clicked, this, &TfrmScript::Button1Click);
    resize(900, 560);
}

void TfrmScript::Button1Click() {
    // Removes the message of an earlier failure, which would otherwise still be shown beside the
    // new run.
    lblMsg->clear();
    oferecerBackup();
    const ResultadoScript r = m_contexto.servico<ServicoAdmin>().executar(MemoSql->toPlainText());
    // A failure comes back in the result. With confirmados 0 the label says that everything was
    // undone; with 3 it says that three commands were committed before the error and the later
    // ones undone.
    if (!r.ok()) {
        lblMsg->setText(r.confirmados == 0
                            ? QStringLiteral("Nenhum comando do script foi aplicado: tudo foi desfeito.")
                            : QStringLiteral("%1 comando(s) confirmado(s) por COMMIT antes do erro; os "
                                             "seguintes foram desfeitos.")
                                  .arg(r.confirmados));
        Mensagens::erro(r.erro + QStringLiteral("\r\n\r\n") + r.comando);
        return;
    }
    // Only the number of commands is logged, not the SQL itself, and only after a success.
    GravaLog(QStringLiteral("Script SQL executado: %1 comando(s)").arg(r.executados));
    Mensagens::informacao(QStringLiteral("SQL executado com sucesso!"));
}

TfrmCorrecoes::TfrmCorrecoes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCorrecoes"));
    setWindowTitle(QStringLiteral("Melhorias e Correções"));
    auto* raiz = new QVBoxLayout(this);
    MemoCorrecoes = new QTextBrowser;
    MemoCorrecoes->setObjectName(QStringLiteral("MemoCorrecoes"));
    // Set as plain text, so that characters such as < in the notes are shown and not read as HTML.
    MemoCorrecoes->setPlainText(notasDaVersao());
    // With no focus, menu or text interaction the notes can only be read: nothing can be selected
    // or copied, though the mouse wheel still scrolls.
    MemoCorrecoes->setFocusPolicy(Qt::NoFocus);
    MemoCorrecoes->setContextMenuPolicy(Qt::NoContextMenu);
    MemoCorrecoes->setTextInteractionFlags(Qt::NoTextInteraction);
    raiz->addWidget(MemoCorrecoes);
    resize(760, 520);
}
