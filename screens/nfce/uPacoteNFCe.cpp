/*
 * Generates the fiscal package of a period as a zip plus report folder, and mails it to the
 * accountant. abrirPacoteNFCe is the way in: it looks for divergent totals first and shows the
 * window only when there are none and the list has rows. Each button command makes its own module
 * through criarModulo and builds a package on it, so nothing of the package itself survives
 * between clicks. What the commands share is the period and the path in edtArquivo, which
 * generation writes and mailing reads back.
 */
#include "uPacoteNFCe.h"

#include "DocumentosCFe.h"
#include "DocumentosNFCe.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pos_fiscal;

TfrmPacoteNFCe::TfrmPacoteNFCe(ortaga::Contexto& contexto, const QDate& inicio, const QDate& fim,
                               QWidget* parent)
    : TfrmDefault(contexto, parent), m_inicio(inicio), m_fim(fim) {
    setObjectName(QStringLiteral("frmPacoteNFCe"));
    setWindowTitle(QStringLiteral("Gerar PDF / XML"));
    resize(720, 260);
    edtEmail = new QComboBox(this);
    edtEmail->setObjectName(QStringLiteral("edtEmail"));
    edtEmail->setEditable(true);
    manterCaixa(edtEmail->lineEdit());
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtRelatorio = new QLineEdit(this);
    edtRelatorio->setObjectName(QStringLiteral("edtRelatorio"));
    // Read-only, so the zip path the mail command reads back is one this window put there, not
    // typed text.
    for (QLineEdit* e : {edtArquivo, edtRelatorio}) {
        manterCaixa(e);
        e->setReadOnly(true);
    }
    ProgressBar1 = new QProgressBar(this);
    BitBtn1 = new QPushButton(QStringLiteral("Gerar"), this);
    Button1 = new QPushButton(QStringLiteral("Enviar E-mail"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    auto* v = new QVBoxLayout(this);
    // Only the first entry names its type; the list's element type is deduced from it, and the
    // other two braces convert to it.
    for (auto [rotulo, campo] : {std::pair<const char*, QWidget*>{"E-mail Contador", edtEmail},
                                 {"Arquivo", edtArquivo},
                                 {"Caminho Relatório", edtRelatorio}}) {
        auto* linha = new QHBoxLayout;
        auto* r = new QLabel(QString::fromUtf8(rotulo), this);
        r->setMinimumWidth(120);
        linha->addWidget(r);
        linha->addWidget(campo, 1);
        v->addLayout(linha);
    }
    v->addWidget(ProgressBar1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    for (QPushButton* p : {BitBtn1, Button1, BitBtn2}) {
        // Buttons in a dialog are auto-default in Qt, so without this Enter in the e-mail box
        // could press one of them.
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    v->addLayout(b);

    // The parameter hides the contexto() method here, hence the explicit this->. The constructor
    // itself calls this default a few lines below, so a replacement set afterwards affects only
    // the button commands.
    criarModulo = [this] { return familia().modulo(this->contexto().terminal()); };
    DocumentosCFe documentos = familia().cupons();
    const QStringList contadores = documentos.emailsContador();
    edtEmail->addItems(contadores);
    // With no registered address no module is made here, and both paths stay empty until a
    // generation fills them.
    if (!contadores.isEmpty()) {
        edtEmail->setCurrentIndex(0);
        std::unique_ptr<TdmNFe> dm = criarModulo();
        const PastasPacoteNFCe p = familia().pacote(*dm).pastas(inicio);
        edtArquivo->setText(QDir::toNativeSeparators(p.zip));
        edtRelatorio->setText(QDir::toNativeSeparators(p.mes));
    }
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
}

void TfrmPacoteNFCe::BitBtn1Click() {
    BitBtn1->setEnabled(false);
    // Enables the button again on every way out: the early returns below, an exception or the
    // normal end.
    const auto liberar = qScopeGuard([this] { BitBtn1->setEnabled(true); });
    try {
        std::unique_ptr<TdmNFe> dm = criarModulo();
        PacoteNFCe pacote = familia().pacote(*dm);
        if (configurarComponente)
            pacote.configurarComponente = configurarComponente;
        // In these three checks an empty text means passed. The first non-empty one is shown and
        // ends the command before Gerar runs, leaving the path fields as they were.
        if (const QString m = checarPeriodoPacote(m_inicio, m_fim); !m.isEmpty()) {
            Mensagens::informacao(m);
            return;
        }
        if (const QString m = pacote.pendentes(m_inicio, m_fim); !m.isEmpty()) {
            Mensagens::informacao(m);
            return;
        }
        if (const QString m = pacote.semProducao(m_inicio, m_fim); !m.isEmpty()) {
            Mensagens::informacao(m);
            return;
        }
        const PastasPacoteNFCe p = pacote.Gerar(m_inicio, m_fim, [this](int feitos, int total) {
            // With 5 of 20 done the bar stands at 25%; a total of 0 would turn it into Qt's busy
            // indicator.
            ProgressBar1->setMaximum(total);
            ProgressBar1->setValue(feitos);
            // The work runs on the interface thread, so the bar repaints only through this call.
            // User input is held back until later, which keeps a click on "Fechar" from closing
            // the window in mid-generation.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        edtArquivo->setText(QDir::toNativeSeparators(p.zip));
        edtRelatorio->setText(QDir::toNativeSeparators(p.mes));
        Mensagens::informacao(QStringLiteral("Compactação concluída!"));
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}

void TfrmPacoteNFCe::Button1Click() {
    Button1->setEnabled(false);
    const auto liberar = qScopeGuard([this] { Button1->setEnabled(true); });
    // Undoes the toNativeSeparators used for display: on Windows "C:\a\b.zip" becomes "C:/a/b.zip"
    // again.
    const QString zip = QDir::fromNativeSeparators(edtArquivo->text());
    try {
        std::unique_ptr<TdmNFe> dm = criarModulo();
        PacoteNFCe pacote = familia().pacote(*dm);
        const PastasPacoteNFCe p = pacote.pastas(m_inicio);
        // Replaces the maximum a generation may have left. Steps are read against 11, and Qt
        // ignores a value above it, so a change in the number of steps must be matched here.
        ProgressBar1->setMaximum(11);
        pacote.EnviarEmail(edtEmail->currentText(), zip, p.relatorio, m_inicio, m_fim, arquivoCAEmail,
                           [this](int passo) {
                               ProgressBar1->setValue(passo);
                               QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                           });
        Mensagens::informacao(QStringLiteral("E-mail enviado com sucesso!"));
    } catch (const std::exception& e) {
        const QString m = ortaga::mensagemDe(e);
        // These two are told apart by their exact text. If the wording changes where they are
        // thrown, they fall through to the log entry and the support message.
        if (m == QLatin1String("Informe e-mail do contador!") || m == QLatin1String("Arquivo não existe!")) {
            Mensagens::simples(m);
            return;
        }
        GravaLog(QStringLiteral("Erro -270: ") + m);
        Mensagens::erro(QStringLiteral("Erro ao enviar e-mail!\r\n") + m +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
}

void abrirPacoteNFCe(ortaga::Contexto& contexto, QWidget* pai, const QDate& inicio, const QDate& fim,
                     bool listaVazia) {
    try {
        const QString divergentes =
            contexto.servico<ServicoNFCe>().documentos().ChacaTotais(contexto.sessao().empresa, inicio, fim);
        // Comes before the empty-list test, so divergent documents are reported even when the
        // caller's list is empty; an empty list alone ends silently.
        if (!divergentes.isEmpty()) {
            Mensagens::simples(QStringLiteral("Recupere a(s) NFCe:\r\n") + divergentes);
            return;
        }
        if (listaVazia)
            return;
        TfrmPacoteNFCe janela(contexto, inicio, fim, pai);
        // Only a warning: the window still opens, since generating the package does not use the
        // address.
        if (janela.edtEmail->currentText().trimmed().isEmpty())
            Mensagens::atencao(QStringLiteral("E-mail do contador não cadastrado!"));
        ortaga::forms::executarModal(janela);
    } catch (const std::exception& e) {
        Mensagens::erro(ortaga::mensagemDe(e));
    }
}
