/*
 * Common ground of the CT-e list windows: it picks the `TdmCTe` module they work with, builds
 * shared pieces of their layout and runs their actions with errors caught. `usarModulo` has to
 * come before anything that uses `m_dm`, and `montarInutilizacao` before `abrirInutilizacao`.
 * Actions go through `executar`, which closes the wait window and reports success, or straight
 * through `guardar` when they only print.
 */
#include "ListaCTe.h"

#include "AcoesCTe.h"
#include "DmCTe.h"
#include "Mensagens.h"
#include "PreviaImpressao.h"
#include "uEspera.h"

#include <QApplication>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ortaga::cte_docs;
using ortaga::cte::telas::guardar;

TfrmListaCTe::TfrmListaCTe(ortaga::Contexto& contexto, const QStringList& titulos, QWidget* parent)
    : TfrmListaFiscal(contexto, titulos, parent) {}

// Defaulted here because `DmCTe.h` is included: `m_proprio` needs the complete `TdmCTe` to delete
// it.
TfrmListaCTe::~TfrmListaCTe() = default;

void TfrmListaCTe::usarModulo(const char* nome, const QString& titulo) {
    // The name and the caption (the tab's title) whichever module the window works with.
    setObjectName(QLatin1String(nome));
    setWindowTitle(titulo);
    resize(1000, 600);
    // The program's one module when it handed one in; otherwise this window's own.
    m_dm = contexto().servicoDefinido<TdmCTe>();
    if (m_dm) {
        // A module handed in is not owned by this window. Only its preview is pointed here; its
        // status callback stays as it was.
        m_dm->definirPrevia(ortaga::cte::telas::previaDe(this));
        return;
    }
    m_proprio = std::make_unique<TdmCTe>(contexto().conexao(), sessao().empresa);
    m_dm = m_proprio.get();
    m_dm->definirPrevia(ortaga::cte::telas::previaDe(this));
    // Capturing `this` works because the module belongs to the window. The callback opens and
    // closes the wait window as the module reports progress.
    m_dm->aoMudarStatus = [this](const AvisoStatus& a) {
        if (a.acao == AvisoStatus::Acao::Esconder)
            FecharEspera();
        else if (a.acao == AvisoStatus::Acao::Mostrar)
            AbrirEspera(this, a.texto, 0);
        // Lets the wait window paint while the module keeps the GUI thread busy. It also delivers
        // pending clicks, so handlers can be entered again during an action.
        QApplication::processEvents();
    };
}

// Buttons are added in the order given; a key of 0 means the button has no shortcut.
QHBoxLayout* TfrmListaCTe::barraComandos(std::initializer_list<std::pair<QPushButton*, int>> comandos) {
    auto* barra = new QHBoxLayout;
    for (const auto& [b, tecla] : comandos) {
        barra->addWidget(b);
        if (tecla)
            teclaBotao(tecla, b);
    }
    barra->addStretch();
    return barra;
}

// The field made here is filled by the handler in `ligarGrade`, so it must exist before the grid's
// current cell first changes.
QHBoxLayout* TfrmListaCTe::linhaChave() {
    edtChave = new QLineEdit(this);
    edtChave->setObjectName(QStringLiteral("edtChave"));
    edtChave->setReadOnly(true);
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("CHAVE CT-e:"), this));
    l->addWidget(edtChave, 1);
    return l;
}

// Builds the number-voiding page inside a stack that stays hidden until `abrirInutilizacao` shows
// it. `anoFixo` locks the year to the current one set there.
void TfrmListaCTe::montarInutilizacao(const QString& titulo, bool anoFixo) {
    utilitarios = new QStackedWidget(this);
    utilitarios->setObjectName(QStringLiteral("utilitarios"));
    pagInutilizar = new QGroupBox(titulo, utilitarios);
    edtAno = edicao("edtAno", pagInutilizar, 4, true);
    edtAno->setReadOnly(anoFixo);
    edtModelo = edicao("edtModelo", pagInutilizar, 2, true);
    edtModelo->setReadOnly(true); // each list voids its own model
    edtSerie = edicao("edtSerie", pagInutilizar, 3, true);
    edtNumInicial = edicao("edtNumInicial", pagInutilizar, 9, true);
    edtNumFinal = edicao("edtNumFinal", pagInutilizar, 9, true);
    edtJustificativa = edicao("edtJustificativa", pagInutilizar, 255);
    btnEnviarInutilizacao = botao("Enviar", "btnEnviarInutilizacao", pagInutilizar);
    btnFecharInutilizacao = botao("Fechar", "btnFecharInutilizacao", pagInutilizar);
    auto* fi = new QFormLayout;
    fi->addRow(QStringLiteral("Ano:"), edtAno);
    fi->addRow(QStringLiteral("Modelo:"), edtModelo);
    fi->addRow(QStringLiteral("Série:"), edtSerie);
    fi->addRow(QStringLiteral("Numeração Inicial:"), edtNumInicial);
    fi->addRow(QStringLiteral("Numeração Final:"), edtNumFinal);
    fi->addRow(QStringLiteral("Justificativa:"), edtJustificativa);
    auto* hi = new QHBoxLayout(pagInutilizar);
    hi->addLayout(fi, 1);
    auto* bi = new QVBoxLayout;
    bi->addWidget(btnEnviarInutilizacao);
    bi->addWidget(btnFecharInutilizacao);
    bi->addStretch();
    hi->addLayout(bi);
    utilitarios->addWidget(pagInutilizar);
    utilitarios->hide();
    connect(btnEnviarInutilizacao, &QPushButton::clicked, this, [this] { btnEnviarInutilizacaoClick(); });
    connect(btnFecharInutilizacao, &QPushButton::clicked, this, [this] { utilitarios->hide(); });
}

// Only creates the fields with `pagina` as parent; placing them in a layout is left to the caller.
void TfrmListaCTe::camposCorrecao(QWidget* pagina) {
    edtGrupo = edicao("edtGrupo", pagina, 50);
    edtCampo = edicao("edtCampo", pagina, 50);
    edtValor = edicao("edtValor", pagina, 100);
    for (QLineEdit* e : {edtGrupo, edtCampo, edtValor})
        manterCaixa(e); // XML names keep their case
}

void TfrmListaCTe::abrirInutilizacao(const QString& modelo, const QString& serie) {
    edtAno->setText(QString::number(QDate::currentDate().year()));
    edtModelo->setText(modelo);
    edtSerie->setText(serie);
    edtJustificativa->setText(QStringLiteral("QUEBRA DE SEQUÊNCIA DE NUMERAÇÃO"));
    utilitarios->setCurrentWidget(pagInutilizar);
    utilitarios->show();
    edtNumInicial->setFocus();
}

// The lambdas hold copies of the three functions, so the caller may pass temporaries, but whatever
// those functions capture must live as long as the grid's connections.
void TfrmListaCTe::ligarGrade(const std::function<void()>& alterar, const std::function<QString()>& chave,
                              const std::function<void()>& aoMudar) {
    connect(grid, &QTableWidget::cellDoubleClicked, this, [alterar] { alterar(); });
    // This signal also comes when only the column changes, and with row -1 when the current cell
    // is lost, so `chave` and `aoMudar` must cope with no row being current.
    connect(grid, &QTableWidget::currentCellChanged, this, [this, chave, aoMudar] {
        edtChave->setText(chave());
        if (aoMudar)
            aoMudar();
    });
}

// `aviso` is a function rather than a text so that it is evaluated after `acao` succeeds and can
// use what the action produced. It runs outside `guardar`, so an exception from it reaches the
// caller.
bool TfrmListaCTe::executar(int numero, const std::function<void()>& acao,
                            const std::function<QString()>& aviso) {
    const bool feito = guardar(numero, acao);
    // Done on failure too: an exception can skip the module's own request to hide the wait window,
    // which would then stay open.
    FecharEspera();
    if (feito && aviso)
        ortaga::Mensagens::informacao(aviso());
    return feito;
}

void TfrmListaCTe::enviarInutilizacao(
    int numero, const QString& sucesso,
    const std::function<void(int, int, int, int, const QString&)>& inutilizar) {
    // Disabled for the whole call because the status callback processes events, and a second click
    // could otherwise send the same range again.
    btnEnviarInutilizacao->setEnabled(false);
    if (executar(
            numero,
            [&] {
                inutilizar(inteiro(edtAno), inteiro(edtSerie), inteiro(edtNumInicial), inteiro(edtNumFinal),
                           edtJustificativa->text());
            },
            [&] { return sucesso; })) {
        // After a failure the page stays open with its values for another try. Printing has its
        // own guard, so an error there is reported without undoing the sending.
        utilitarios->hide();
        imprimirInutilizacao(numero);
    }
    btnEnviarInutilizacao->setEnabled(true);
}

void TfrmListaCTe::imprimirEvento(int numero) {
    guardar(numero, [&] {
        // Set again before each print, since a module shared with other windows may have its
        // preview pointed at one of them by now.
        m_dm->definirPrevia(ortaga::cte::telas::previaDe(this));
        m_dm->imprimirEvento();
    });
}

void TfrmListaCTe::imprimirInutilizacao(int numero) {
    guardar(numero, [&] {
        m_dm->definirPrevia(ortaga::cte::telas::previaDe(this));
        m_dm->imprimirInutilizacao();
    });
}

void TfrmListaCTe::enviarWhatsApp(int numero, const std::function<void(const QString&)>& enfileirar) {
    const std::optional<QString> whatsapp = ortaga::cte::telas::perguntarTexto(
        this, QStringLiteral("Digite o numero do whatsapp"), QStringLiteral("Número:"));
    // No value means the user cancelled. An empty answer that was confirmed is still a value and
    // goes on to `enfileirar`.
    if (!whatsapp)
        return;
    executar(numero, [&] { enfileirar(*whatsapp); });
}

// A supervisor passes whatever `direito` says; for other users that flag alone decides.
bool TfrmListaCTe::pode(bool direito) const {
    return sessao().supervisor || direito;
}
