/*
 * Runs the fiscal menu: the user picks one of eight options, the fields that option needs are
 * switched on, and F2 executes it. The constructor builds the widgets, then reads the installation
 * data and the certificate settings and configures FPAFNFCe, the object that later generates the
 * files. Options 1 and 2 validate their fields and call that object, options 0 and 4 open a
 * window, and the others just report that the function does not exist. The position of an option
 * in the list is its id, which rdgOpcoesClick and btnExecutarClick both depend on.
 */
#include "uMenuFiscal.h"
#include "uMesasAbertas.h"

#include "uEstoqueParcial.h"

#include "DocumentosNFCe.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Mensagens.h"
#include "Modal.h"
#include "OrtaValidador.h"
#include "Programa.h"
#include "ServicoNFCe.h"
#include "TelasNFCeInterno.h"
#include "uEspera.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using ortaga::Mensagens;
using namespace ortaga::pos_fiscal;

namespace {

// Kept in one place because rdgOpcoesClick replaces the label with "Mês/Ano" for option 2 and must
// put this same text back.
const QString kPeriodo = QStringLiteral("Período de      até");

// Callers get the month's last day from this one with addMonths(1).addDays(-1): 1 February 2024
// becomes 1 March and then 29 February, so no month length is needed.
QDate primeiroDia() {
    const QDate h = QDate::currentDate();
    return QDate(h.year(), h.month(), 1);
}

// Shows the wait text with the hourglass and takes both away at the end of the scope.
struct Aguarde {
    // Meant for a block that holds nothing but the generation. The destructor also runs when the
    // generation throws, so neither the cursor nor the wait text stays behind.
    explicit Aguarde(QWidget* dono) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        AbrirEspera(dono, QStringLiteral("Gerando arquivo..."), 0);
    }
    ~Aguarde() {
        // The wait text closes first and pending events are processed, which repaints the window
        // beneath, before the normal cursor returns.
        FecharEspera();
        QApplication::processEvents();
        QApplication::restoreOverrideCursor();
    }
};

} // namespace

// Decides from the server text alone, without a name lookup. Empty, "localhost" and this
// computer's own name count as local, whatever the case of the letters.
QString arquiteturaBancoDados(const QString& servidor) {
    const QString s = servidor.trimmed();
    if (s.isEmpty() || s.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
        s.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Banco de dados local");
    const QHostAddress endereco(s);
    if (!endereco.isNull() && (endereco.isLoopback() || QNetworkInterface::allAddresses().contains(endereco)))
        return QStringLiteral("Banco de dados local");
    return QStringLiteral("Banco de dados interno");
}

TfrmMenuFiscal::TfrmMenuFiscal(ortaga::Contexto& contexto, QWidget* parent) : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmMenuFiscal"));
    setWindowTitle(QStringLiteral("MENU FISCAL"));

    gbOpcoes = new QGroupBox(QStringLiteral("F12  | Filtrar "), this);
    grupoOpcoes = new QButtonGroup(this);
    auto* ol = new QVBoxLayout(gbOpcoes);
    const QStringList opcoes{QStringLiteral("Identificação do PAF-NFC-e"),
                             QStringLiteral("Registros do PAF-NFC-e"),
                             QStringLiteral("Saídas Identificadas pelo CPF/CNPJ"),
                             QStringLiteral("Requisições Externas Registradas"),
                             QStringLiteral("Mesas Abertas "),
                             QStringLiteral("Controle dos DAV"),
                             QStringLiteral("Controle de Encerrantes"),
                             QStringLiteral("Abastecimentos Pendentes")};
    // The index becomes the button id: "Mesas Abertas" is fifth, gets id 4 and is handled by case
    // 4 in btnExecutarClick. Inserting or moving an option means renumbering the comparisons in
    // rdgOpcoesClick and the cases there.
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], gbOpcoes);
        b->setObjectName(QStringLiteral("rdgOpcoes%1").arg(i));
        grupoOpcoes->addButton(b, i);
        ol->addWidget(b);
        rdgOpcoes << b;
    }
    // setChecked does not emit idClicked, so rdgOpcoesClick does not run for this first choice.
    // The constructor therefore sets the state of option 0 by hand, with rdgEstoque and Panel1
    // disabled.
    rdgOpcoes.first()->setChecked(true);

    rdgEstoque = new QGroupBox(this);
    rdgEstoque->setObjectName(QStringLiteral("rdgEstoque"));
    // The two stock buttons exclude each other because they share a parent; they are not in
    // grupoOpcoes, where their ids would mix with those of the options.
    rbEstoqueTotal = new QRadioButton(QStringLiteral("ESTOQUE TOTAL"), rdgEstoque);
    rbEstoqueTotal->setObjectName(QStringLiteral("rbEstoqueTotal"));
    rbEstoqueParcial = new QRadioButton(QStringLiteral("ESTOQUE PARCIAL "), rdgEstoque);
    rbEstoqueParcial->setObjectName(QStringLiteral("rbEstoqueParcial"));
    rbEstoqueTotal->setChecked(true);
    auto* el = new QHBoxLayout(rdgEstoque);
    el->addWidget(rbEstoqueTotal);
    el->addWidget(rbEstoqueParcial);
    rdgEstoque->setEnabled(false);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    LblPeriodo = new QLabel(kPeriodo, Panel1);
    maskInicio = new QLineEdit(Panel1);
    maskInicio->setObjectName(QStringLiteral("maskInicio"));
    maskFim = new QLineEdit(Panel1);
    maskFim->setObjectName(QStringLiteral("maskFim"));
    for (QLineEdit* e : {maskInicio, maskFim}) {
        // With this mask, text() drops the blanks but keeps the separators, so an untouched field
        // reads "//" and not an empty string.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    mseMesAno = new QLineEdit(Panel1);
    mseMesAno->setObjectName(QStringLiteral("mseMesAno"));
    mseMesAno->setInputMask(QStringLiteral("99/9999;_"));
    mseMesAno->setMaximumWidth(80);
    // Shares the row with the two dates and takes their place when option 2 is chosen.
    mseMesAno->hide();
    lblCPFCNPJ = new QLabel(QStringLiteral("CPF/CNPJ "), Panel1);
    edtCPFCNPJ = new QLineEdit(Panel1);
    edtCPFCNPJ->setObjectName(QStringLiteral("edtCPFCNPJ"));
    edtCPFCNPJ->setMaxLength(14);
    // Lets through digits alone, so the length test in gerarCpfCnpj counts digits and no
    // punctuation. Partial input such as 5 digits is still accepted here and refused there.
    edtCPFCNPJ->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), edtCPFCNPJ));
    btnLimpar = new QPushButton(QStringLiteral("Limpar"), Panel1);
    btnLimpar->setObjectName(QStringLiteral("btnLimpar"));
    btnLimpar->setToolTip(QStringLiteral("Limpar filtro da pesquisa"));
    auto* pl = new QHBoxLayout(Panel1);
    pl->addWidget(LblPeriodo);
    pl->addWidget(maskInicio);
    pl->addWidget(maskFim);
    pl->addWidget(mseMesAno);
    pl->addSpacing(10);
    pl->addWidget(lblCPFCNPJ);
    pl->addWidget(edtCPFCNPJ);
    pl->addSpacing(5);
    pl->addWidget(btnLimpar);
    pl->addStretch();
    Panel1->setEnabled(false);

    btnExecutar = new QPushButton(QStringLiteral("F2 | Executar"), this);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    // Push buttons in a QDialog are auto-default and would react to Enter, which enterComoTab
    // handles in this window.
    for (QPushButton* b : {btnLimpar, btnExecutar, btnSair})
        b->setAutoDefault(false);
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(btnExecutar);
    bl->addWidget(btnSair);
    auto* v = new QVBoxLayout(this);
    v->addWidget(gbOpcoes);
    v->addWidget(rdgEstoque);
    v->addWidget(Panel1);
    v->addLayout(bl);

    // Opening: the current month, and the file builder for the company.
    const QDate inicio = primeiroDia();
    maskInicio->setText(inicio.toString(kData));
    // The period runs to the end of the month and so usually reaches past today, which
    // gerarRegistros has to accept.
    maskFim->setText(inicio.addMonths(1).addDays(-1).toString(kData));
    mseMesAno->setText(inicio.toString(QStringLiteral("MM/yyyy")));
    Habilitacoes(QStringLiteral("MNMenuFiscal"));

    // Read before the file builder, which is created from it, and kept as a member because the
    // identification window shows the same data.
    m_instalacao = lerInstalacaoPAF();
    const ServicoNFCe& familia = contexto.servico<ServicoNFCe>();
    FPAFNFCe = familia.paf(m_instalacao);
    FPAFNFCe->Empresa = sessao().empresa;
    // The same fallback is used by the identification window, so the version given to the builder
    // and the one on screen agree. Change both together.
    FPAFNFCe->Versao = QCoreApplication::applicationVersion().isEmpty()
                           ? QStringLiteral("1.0.0")
                           : QCoreApplication::applicationVersion();
    FPAFNFCe->DirLOG = QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("log"));
    // A failure to read the settings is logged without a message and the window still opens.
    // m_config then has no newly read values, and the lines below work with what it already holds.
    try {
        m_config = familia.configuracaoPAF();
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -200: ") + ortaga::mensagemDe(e));
    }
    FPAFNFCe->Ambiente = m_config.ambiente;
    // The certificate file wins over the serial number: the serial is used when no file is set,
    // and with neither the builder gets no certificate. This has to come before Configurar, which
    // works on the values assigned here.
    if (!m_config.certificado.isEmpty()) {
        FPAFNFCe->ArqCertificadoPFX = m_config.certificado;
        FPAFNFCe->SenhaCertificadoPFX = m_config.senha;
    } else if (!m_config.serie.isEmpty()) {
        FPAFNFCe->SerieCertificado = m_config.serie;
    }
    // A failed configuration is reported but does not close the window, since options such as the
    // identification and the open tables do not use the builder.
    if (!FPAFNFCe->Configurar() && !FPAFNFCe->Erros().isEmpty()) {
        GravaLog(QStringLiteral("Erro -200: ") + FPAFNFCe->Erros());
        Mensagens::erro(QStringLiteral("Erro ao configurar PAF-NFC-e\r\n") + FPAFNFCe->Erros() +
                        QStringLiteral("\r\nEntre em contato com o suporte técnico."));
    }

    // idClicked comes from the user's clicks and not from setChecked in code, so code that selects
    // an option must also call rdgOpcoesClick to bring the fields into line.
    connect(grupoOpcoes, &QButtonGroup::idClicked, this, [this] { rdgOpcoesClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    connect(btnExecutar, &QPushButton::clicked, this, [this] { btnExecutarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    teclaBotao(Qt::Key_F2, btnExecutar);
    ortaga::forms::enterComoTab(this);
}

TfrmMenuFiscal::~TfrmMenuFiscal() = default;

int TfrmMenuFiscal::opcao() const {
    // checkedId gives -1 when no button is checked; btnExecutarClick ignores that in its default
    // branch.
    return grupoOpcoes->checkedId();
}

// Sets the complete state of the fields from the option number and not from the previous state, so
// going from any option to any other gives the same result. Option 1 works with the two dates and
// the stock choice, option 2 with month/year and CPF/CNPJ. For 3 to 7 the panel is enabled but its
// fields are not.
void TfrmMenuFiscal::rdgOpcoesClick() {
    const int o = opcao();
    // The panel comes first in importance: a disabled parent disables its children, whatever their
    // own setting says.
    Panel1->setEnabled(o != 0);
    rdgEstoque->setEnabled(o == 1);
    maskInicio->setVisible(o != 2);
    maskFim->setVisible(o != 2);
    maskInicio->setEnabled(o == 1);
    maskFim->setEnabled(o == 1);
    LblPeriodo->setEnabled(o == 1 || o == 2);
    btnLimpar->setEnabled(o == 1 || o == 2);
    mseMesAno->setVisible(o == 2);
    lblCPFCNPJ->setEnabled(o == 2);
    edtCPFCNPJ->setEnabled(o == 2);
    LblPeriodo->setText(o == 2 ? QStringLiteral("Mês/Ano") : kPeriodo);
    // isVisible is also false while the window itself is not shown, and then the focus is left
    // alone.
    if (o == 2 && mseMesAno->isVisible())
        mseMesAno->setFocus();
}

// Goes by the state of the fields, not by the option number, so it depends on rdgOpcoesClick
// having set them. In option 1 it resets the dates; in option 2 the month/year, and it empties the
// CPF/CNPJ.
void TfrmMenuFiscal::btnLimparClick() {
    const QDate inicio = primeiroDia();
    if (maskInicio->isVisible() && maskInicio->isEnabled() && maskFim->isEnabled()) {
        maskInicio->setText(inicio.toString(kData));
        maskFim->setText(inicio.addMonths(1).addDays(-1).toString(kData));
    }
    if (mseMesAno->isVisible() && mseMesAno->isEnabled())
        mseMesAno->setText(inicio.toString(QStringLiteral("MM/yyyy")));
    if (edtCPFCNPJ->isEnabled()) {
        edtCPFCNPJ->clear();
        edtCPFCNPJ->setFocus();
    }
}

// Serves options 3, 5, 6 and 7, which differ in nothing but the name put into the sentence.
void TfrmMenuFiscal::informarSemFuncao(const QString& funcao) {
    Mensagens::informacao(
        QStringLiteral("Este PAF-NFC-e não executa funções de ") + funcao +
        QStringLiteral("\r\nnão podendo ser utilizado por estabelecimento que necessite deste "
                       "recurso"));
}

// Dispatches on the button ids given in the constructor. Cases that create a window have braces of
// their own, because C++ does not let a later case label jump past the construction of a local
// object.
void TfrmMenuFiscal::btnExecutarClick() {
    switch (opcao()) {
    case 0: {
        // The button stays disabled while the window is open, so the command cannot be started a
        // second time from it.
        btnExecutar->setEnabled(false);
        TfrmIdentificacaoPAFNFCe f(contexto(), m_instalacao, this);
        ortaga::forms::executarModal(f);
        btnExecutar->setEnabled(true);
        break;
    }
    case 1: {
        // A notice and not a stop: without a certificate the generation still goes ahead after the
        // message.
        if (!m_config.temCertificado())
            Mensagens::informacao(QStringLiteral("Empresa não possui certificado digital cadastrado!"));
        if (rbEstoqueTotal->isChecked()) {
            // An empty list stands for the total stock.
            gerarRegistros({});
            break;
        }
        TfrmEstoqueParcial lista(contexto(), this);
        // Leaving the product window without confirming ends the command quietly.
        if (ortaga::forms::executarModal(lista) != QDialog::Accepted)
            break;
        const QList<int> produtos = lista.codigos();
        // An empty selection has to stop here: passed on to gerarRegistros, the empty list would
        // mean the total stock instead of no product.
        if (produtos.isEmpty())
            Mensagens::informacao(QStringLiteral("Nenhum produto selecionado!"));
        else
            gerarRegistros(produtos);
        break;
    }
    case 2:
        // As in option 1, the missing certificate is announced and the generation continues.
        if (!m_config.temCertificado())
            Mensagens::informacao(QStringLiteral("Empresa não possui certificado digital cadastrado!"));
        gerarCpfCnpj();
        break;
    case 3:
        informarSemFuncao(QStringLiteral("Requisições Externas Registradas"));
        break;
    case 4: {
        btnExecutar->setEnabled(false);
        TfrmMesasAbertas lista(contexto(), this);
        ortaga::forms::executarModal(lista);
        btnExecutar->setEnabled(true);
        break;
    }
    case 5:
        informarSemFuncao(QStringLiteral("Controle dos DAV"));
        break;
    case 6:
        informarSemFuncao(QStringLiteral("Controle de Encerrantes"));
        break;
    case 7:
        informarSemFuncao(QStringLiteral("Abastecimentos Pendentes"));
        break;
    default:
        break;
    }
}

// Receives the chosen product codes, or an empty list for the total stock, and takes the period
// from the two date fields. Each refused check shows its message, puts the focus on a date field
// and returns before the builder is called.
void TfrmMenuFiscal::gerarRegistros(const QList<int>& produtos) {
    const QDate inicio = lerDataDigitada(maskInicio->text());
    const QDate fim = lerDataDigitada(maskFim->text());
    // Checked first because the comparisons below mean nothing with an invalid QDate.
    if (!inicio.isValid() || !fim.isValid()) {
        Mensagens::erro(QStringLiteral("Intervalo de datas inválido!"));
        maskInicio->setFocus();
        return;
    }
    // Equal dates pass, so a period of a single day is allowed.
    if (inicio > fim) {
        Mensagens::informacao(QStringLiteral("Data final não pode ser menor que a inicial!"));
        maskFim->setFocus();
        return;
    }
    // The first date only: the current month's period reaches past today.
    if (inicio > QDate::currentDate()) {
        Mensagens::informacao(QStringLiteral("Data final não pode ser maior que a data atual!"));
        maskFim->setFocus();
        return;
    }
    bool ok = false;
    {
        // The inner block ends the wait before any message box opens; otherwise the result would
        // appear under the hourglass with the wait text still showing.
        Aguarde aguarde(this);
        // The end date is passed before the start date, here as in GerarSaidasIdentCPFCNPJ. Both
        // are QDate, so the compiler would not notice a swap.
        ok = FPAFNFCe->GerarRegistrosPAF(produtos, fim, inicio);
    }
    // The builder has three outcomes. True is success, and its Erros() text is then shown as part
    // of the success message. False with a text is a failure, logged and shown. False without a
    // text means there was no data for the period.
    if (ok) {
        Mensagens::informacao(QStringLiteral("Arquivo eletrônico gerado com sucesso!\r\n") +
                              FPAFNFCe->Erros().trimmed() + QStringLiteral("\r\nGravado em: ") +
                              FPAFNFCe->Arquivo());
    } else if (!FPAFNFCe->Erros().isEmpty()) {
        GravaLog(QStringLiteral("Erro -201: ") + FPAFNFCe->Erros());
        Mensagens::erro(QStringLiteral("Erro ao gerar o arquivo Registros do PAF-NFC-e.\r\n") +
                        FPAFNFCe->Erros() + QStringLiteral("\r\nEntre em contato com o suporte técnico."));
    } else {
        Mensagens::informacao(QStringLiteral("Não há dados disponíveis para geração do arquivo eletrônico "
                                             "solicitado."));
    }
}

// Turns the month/year field into a full month and checks the optional CPF/CNPJ before calling the
// builder. The field's text is read twice because the test for an empty field removes the slash
// from its own copy.
void TfrmMenuFiscal::gerarCpfCnpj() {
    QString mes = mseMesAno->text().trimmed();
    // An untouched mask reads "/", so the slash has to go before the emptiness test can succeed.
    if (mes.remove(QLatin1Char('/')).trimmed().isEmpty()) {
        Mensagens::informacao(QStringLiteral("Informe o mês e ano!"));
        return;
    }
    const QString t = mseMesAno->text().trimmed();
    // "03/2024" gives month "03" and year "2024", so 1 March 2024. An incomplete month fails:
    // "3/2024" has "3/" as its first two characters, which toInt turns into 0, and month 0 makes
    // the date invalid, just as 13 does.
    const QDate inicio(t.mid(3, 4).toInt(), t.left(2).toInt(), 1);
    if (!inicio.isValid()) {
        Mensagens::erro(QStringLiteral("Mês e ano inválidos!"));
        return;
    }
    const QString doc = edtCPFCNPJ->text().trimmed();
    // The document is optional; an empty one skips the checks and goes to the builder as it is.
    if (!doc.isEmpty()) {
        // Eleven digits are a CPF and fourteen a CNPJ. Another length cannot be given to either
        // validator, so it is refused here and the field is emptied for new typing.
        if (doc.size() != 11 && doc.size() != 14) {
            Mensagens::atencao(QStringLiteral("CPF ou CNPJ inválido!"));
            edtCPFCNPJ->clear();
            edtCPFCNPJ->setFocus();
            return;
        }
        const bool cnpj = doc.size() == 14;
        // The validators return the error text, and an empty string means the number passed. The
        // code in the log tells which one refused: -203 for CNPJ, -204 for CPF. Unlike a wrong
        // length, a refused number stays in the field to be corrected.
        const QString erro = cnpj ? ortaga::validador::ValidarCNPJ(doc) : ortaga::validador::ValidarCPF(doc);
        if (!erro.isEmpty()) {
            GravaLog((cnpj ? QStringLiteral("Erro -203: ") : QStringLiteral("Erro -204: ")) + erro);
            Mensagens::erro(erro + QStringLiteral("\r\nEntre em contato com o suporte técnico!"));
            return;
        }
    }
    bool ok = false;
    {
        Aguarde aguarde(this);
        // The end is the last day of the chosen month: for 02/2024 the builder gets 29 February
        // and then 1 February.
        ok = FPAFNFCe->GerarSaidasIdentCPFCNPJ(doc, inicio.addMonths(1).addDays(-1), inicio);
    }
    // Cleared after success and failure alike, so the next run does not silently reuse this
    // document; the month stays.
    edtCPFCNPJ->clear();
    // The outcomes are read as in gerarRegistros, with -202 as the code in the log.
    if (ok) {
        Mensagens::informacao(QStringLiteral("Arquivo eletrônico gerado com sucesso!\r\n") +
                              FPAFNFCe->Erros().trimmed() + QStringLiteral("\r\nGravado em: ") +
                              FPAFNFCe->Arquivo());
    } else if (!FPAFNFCe->Erros().isEmpty()) {
        GravaLog(QStringLiteral("Erro -202: ") + FPAFNFCe->Erros());
        Mensagens::erro(QStringLiteral("Erro ao gerar o arquivo Saídas Identificadas pelo CPF/CNPJ.\r\n") +
                        FPAFNFCe->Erros() + QStringLiteral("\r\nEntre em contato com o suporte técnico."));
    } else {
        Mensagens::informacao(QStringLiteral("Não há dados disponíveis para geração do arquivo eletrônico "
                                             "solicitado."));
    }
}

// Everything is copied into labels while the window is built, and the installation data is not
// kept afterwards. Widgets go into the vertical layout as they are created, so the order of the
// statements is the order on screen.
TfrmIdentificacaoPAFNFCe::TfrmIdentificacaoPAFNFCe(ortaga::Contexto& contexto, const InstalacaoPAF& i,
                                                   QWidget* parent)
    : TfrmDefault(contexto, parent) {
    setObjectName(QStringLiteral("frmIdentificacaoPAFNFCe"));
    setWindowTitle(QStringLiteral("Identificação do PAF-NFC-e"));
    auto* v = new QVBoxLayout(this);
    auto titulo = [&](const QString& t) {
        auto* l = new QLabel(t, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        v->addWidget(l);
    };
    titulo(QStringLiteral("Identificação da empresa desenvolvedora"));
    // The first entry names std::pair and the others take their type from it, so whichever entry
    // comes first must keep the explicit form.
    for (const auto& [rotulo, valor] : {std::pair{QStringLiteral("CNPJ: "), i.cnpj},
                                        {QStringLiteral("Razão Social: "), i.razaoSocial},
                                        {QStringLiteral("Endereço: "), i.endereco},
                                        {QStringLiteral("Complemento: "), i.complemento},
                                        {QStringLiteral("Telefone: "), i.telefone},
                                        {QStringLiteral("Contato: "), i.contato}})
        v->addWidget(new QLabel(rotulo + valor, this));
    v->addWidget(new QLabel(QStringLiteral("Nome comercial do PAF-NFC-e: ") + i.nomePAF, this));
    lblVersao = new QLabel(QStringLiteral("Versão do PAF-NFC-e:"), this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblVersao->setText(lblVersao->text() + QLatin1Char(' ') +
                       (QCoreApplication::applicationVersion().isEmpty()
                            ? QStringLiteral("1.0.0")
                            : QCoreApplication::applicationVersion()));
    v->addWidget(lblVersao);
    titulo(QStringLiteral("Identificação do PAF-NFC-e"));
    v->addWidget(
        new QLabel(QStringLiteral("Identificação da Arquitetura de Implantação do Sistema de Gestão"), this));
    // Starts with the local text, which is what remains on screen if reading the server below
    // throws.
    lblBancoDados = new QLabel(QStringLiteral("Banco de dados local"), this);
    lblBancoDados->setObjectName(QStringLiteral("lblBancoDados"));
    // An exception is logged and shown but does not leave the constructor, so the rest of the
    // identification still appears.
    try {
        lblBancoDados->setText(arquiteturaBancoDados(contexto.conexao().servidor()));
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -205: ") + ortaga::mensagemDe(e));
        Mensagens::erro(ortaga::mensagemDe(e) + QStringLiteral("\r\nEntre em contato com o suporte técnico"));
    }
    v->addWidget(lblBancoDados);
    v->addWidget(
        new QLabel(QStringLiteral("Identificação da Arquitetura de Implantação do PAF-NFC-e"), this));
    // Fixed text, unlike the database line above, which depends on the connection's server.
    v->addWidget(new QLabel(QStringLiteral("PAF-NFC-e Local"), this));
    btnSair = new QPushButton(QStringLiteral("Esc | Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    connect(btnSair, &QPushButton::clicked, this, [this] { reject(); });
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    bl->addWidget(btnSair);
    v->addLayout(bl);
}
