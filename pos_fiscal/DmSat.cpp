/*
 * Sets up the SAT/MF-e fiscal component, its receipt printer and its two extract layouts from
 * three database rows: terminal, fiscal settings and company. The constructor wires the parts
 * together and gives them start values. ConfiguraSAT then reads the rows and hands them to
 * Aplicar, which fills the component, keeps the data in m_dados and ends by preparing the printer.
 * The log paths, the signature callback, the logo and the preview all read m_dados, so they follow
 * the data applied last. ConferirIdentificacao and VisualizarCFe therefore belong after a
 * successful Aplicar.
 */
#include "DmSat.h"

#include "DmNFe.h"
#include "Erro.h"
#include "Segredos.h"

#include <QDir>
#include <QFileInfo>

namespace ortaga::pos_fiscal {

using fiscal::TindRatISSQN;
using fiscal::TOrtaTipoAmbiente;
using fiscal::TRegTrib;
using fiscal::TRegTribISSQN;
using fiscal::sat::TOrtaSATModelo;

namespace {

// Strips the punctuation of typed registration numbers: "12.345/0001-9" becomes "1234500019". Text
// without a digit becomes empty, which callers treat as not filled in.
QString soDigitos(const QString& t) {
    QString r;
    for (QChar c : t)
        if (c.isDigit())
            r += c;
    return r;
}

// The terminal's numeric settings are stored as text, so a blank or non-numeric one falls back to
// `padrao`. A typed "0" is a valid number and is kept.
int numero(const QString& t, int padrao) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

// Divides the scaled integer inside Currency by its scale, so a stored 0.80 becomes the double
// 0.8.
double mm(Currency v) {
    return double(v.raw()) / double(Currency::Scale); // margins only: no money
}

} // namespace

// Chooses the calling convention for the manufacturer's library, which must match the one it was
// built with or the calls break. For "SAT" the path decides, by a case-sensitive search: a path
// containing "Epson" gives cdecl, one with none of the three names gives stdcall. "MFE" is stdcall
// whatever the path.
TOrtaSATModelo modeloDaBiblioteca(const QString& tipoSatDll, const QString& caminho, TOrtaSATModelo atual) {
    const QString tipo = tipoSatDll.trimmed();
    if (tipo == QLatin1String("SAT")) {
        const bool cdecl = caminho.contains(QLatin1String("Epson")) ||
                           caminho.contains(QLatin1String("Control ID")) ||
                           caminho.contains(QLatin1String("Gertec"));
        return cdecl ? TOrtaSATModelo::satDinamico_cdecl : TOrtaSATModelo::satDinamico_stdcall;
    }
    if (tipo == QLatin1String("MFE"))
        return TOrtaSATModelo::satDinamico_stdcall;
    // Other types, "mfe_Integrador_XML" among them, keep the model the component already has.
    return atual;
}

// Accepts a decimal comma or point: "0,08" and "0.08" both give 0.08. Text that does not parse
// gives layout version 0.09.
Currency versaoDadosEnt(const QString& cfeVersao) {
    if (const auto v = Currency::parse(cfeVersao.trimmed().replace(QLatin1Char(','), QLatin1Char('.'))))
        return *v;
    return Currency::parse(QStringLiteral("0.09")).value();
}

// Runs three independent queries, and a missing row does not raise here. Without a settings row
// `parametros` stays empty, which Aplicar refuses; without a company row the company fields keep
// their defaults.
DadosSat lerDadosSat(const Conexao& conexao, int empresa, const QString& terminal) {
    DadosSat d;
    Consulta t(conexao,
               QStringLiteral(
                   "SELECT NOME, TIPO_SAT_DLL, CAMINHO_SAT_DLL, MODELO_SAT_DLL, CFE_VERSAO, TIPOIMPRESSORA, "
                   "MODELO, PORTA, VELOCIDADE, ESPACO_ENTRE_LINHAS, LINHAS_ENTRE_CUPOM, COLUNAS, "
                   "LARGURA_BOBINA, MARGEM_DIREITA, MARGEM_ESQUERDA, MARGEM_INFERIOR, MARGEM_SUPERIOR, "
                   "QRCODE_LATERAL FROM VENDAS_TERMINAIS WHERE NOME = :NOME"));
    t.bind(QStringLiteral(":NOME"), terminal).executar();
    if (t.proximo()) {
        TerminalSat& r = d.terminal;
        r.nome = t.texto(QStringLiteral("NOME"));
        r.tipoSatDll = t.texto(QStringLiteral("TIPO_SAT_DLL"));
        r.caminhoSatDll = t.texto(QStringLiteral("CAMINHO_SAT_DLL"));
        r.modeloSatDll = t.texto(QStringLiteral("MODELO_SAT_DLL"));
        r.cfeVersao = t.texto(QStringLiteral("CFE_VERSAO"));
        r.tipoImpressora = t.texto(QStringLiteral("TIPOIMPRESSORA"));
        r.modelo = t.texto(QStringLiteral("MODELO"));
        r.porta = t.texto(QStringLiteral("PORTA"));
        r.velocidade = t.texto(QStringLiteral("VELOCIDADE"));
        r.espacoEntreLinhas = t.texto(QStringLiteral("ESPACO_ENTRE_LINHAS"));
        r.linhasEntreCupom = t.texto(QStringLiteral("LINHAS_ENTRE_CUPOM"));
        r.colunas = t.texto(QStringLiteral("COLUNAS"));
        r.larguraBobina = int(t.inteiro(QStringLiteral("LARGURA_BOBINA")));
        r.margemDireita = t.moeda(QStringLiteral("MARGEM_DIREITA"));
        r.margemEsquerda = t.moeda(QStringLiteral("MARGEM_ESQUERDA"));
        r.margemInferior = t.moeda(QStringLiteral("MARGEM_INFERIOR"));
        r.margemSuperior = t.moeda(QStringLiteral("MARGEM_SUPERIOR"));
        r.qrcodeLateral = t.texto(QStringLiteral("QRCODE_LATERAL"));
    } else {
        // An unregistered terminal keeps the requested name, and its other fields stay at their
        // defaults.
        d.terminal.nome = terminal;
    }
    Consulta p(conexao,
               QStringLiteral("SELECT AMBIENTE, TIPO_APLICATIVO, CODIGO_VINCULACAO, PASTA_CFE_SCHEMA, "
                              "PASTA_CFE_VENDA, PASTA_CFE_CANCELAMENTO, PASTA_CFE_ENVIO, MFE_INPUT, "
                              "MFE_OUTPUT, LOGOMARCA FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), empresa).executar();
    if (p.proximo()) {
        // Filled apart and assigned at the end, so `parametros` holds a value only when the row
        // exists.
        ParametrosSat r;
        r.ambiente = int(p.inteiro(QStringLiteral("AMBIENTE")));
        r.tipoAplicativo = p.texto(QStringLiteral("TIPO_APLICATIVO"));
        r.codigoVinculacao = p.texto(QStringLiteral("CODIGO_VINCULACAO"));
        r.pastaSchema = p.texto(QStringLiteral("PASTA_CFE_SCHEMA"));
        r.pastaVenda = p.texto(QStringLiteral("PASTA_CFE_VENDA"));
        r.pastaCancelamento = p.texto(QStringLiteral("PASTA_CFE_CANCELAMENTO"));
        r.pastaEnvio = p.texto(QStringLiteral("PASTA_CFE_ENVIO"));
        r.mfeInput = p.texto(QStringLiteral("MFE_INPUT"));
        r.mfeOutput = p.texto(QStringLiteral("MFE_OUTPUT"));
        r.logomarca = p.texto(QStringLiteral("LOGOMARCA"));
        d.parametros = r;
    }
    Consulta e(conexao, QStringLiteral("SELECT CODIGO, CNPJ, IE, IM, CRT FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), empresa).executar();
    if (e.proximo()) {
        d.empresa.codigo = int(e.inteiro(QStringLiteral("CODIGO")));
        d.empresa.cnpj = e.texto(QStringLiteral("CNPJ"));
        d.empresa.ie = e.texto(QStringLiteral("IE"));
        d.empresa.im = e.texto(QStringLiteral("IM"));
        d.empresa.crt = int(e.inteiro(QStringLiteral("CRT")));
    }
    return d;
}

// Links members to each other by address and captures `this` in two callbacks, so the object must
// stay where it was built. The values set here only hold until Aplicar: the environment starts as
// homologation, and nothing is read from the database yet.
TDMSat::TDMSat(Conexao& conexao, int empresa, QString terminal, InstalacaoSat instalacao)
    : m_conexao(conexao), m_empresa(empresa), m_terminal(std::move(terminal)), m_inst(std::move(instalacao)) {
    using namespace fiscal::sat;
    m_sat.PoliticaBiblioteca = m_inst.politica;
    m_sat.ValidarNumeroSessaoResposta = true;
    m_sat.NumeroTentativasValidarSessao = 3;
    TOrtaSATConfig& c = m_sat.Config();
    // Start value only; Aplicar replaces it with the terminal's version through versaoDadosEnt.
    c.infCFe_versaoDadosEnt = Currency::parse(QStringLiteral("0.05")).value();
    c.ide_numeroCaixa = 0;
    c.ide_tpAmb = TOrtaTipoAmbiente::taHomologacao;
    c.emit_cRegTrib = TRegTrib::RTSimplesNacional;
    c.emit_cRegTribISSQN = TRegTribISSQN::RTISSMicroempresaMunicipal;
    c.emit_indRatISSQN = TindRatISSQN::irSim;
    c.SetEhUTF8(true);
    // Aplicar later turns SalvarEnvio off and sets the folders. The split by year and the file
    // prefixes are set only here, so they last for the life of the object.
    TOrtaSATConfigArquivos& a = m_sat.ConfigArquivos();
    a.SalvarCFe = a.SalvarCFeCanc = a.SalvarEnvio = true;
    a.SepararPorCNPJ = a.SepararPorAno = true;
    a.SetSepararPorMes(true);
    a.PrefixoArqCFe = QStringLiteral("AD");
    a.PrefixoArqCFeCanc = QStringLiteral("ADC");
    // Read from the stored (encrypted) setting at every device call, never kept here.
    m_sat.OnGetcodigoDeAtivacao = [this](QByteArray& codigo) {
        // The query uses the company given to the constructor, so a code changed in the settings
        // takes effect at the next call. Without a settings row the code is empty.
        Consulta q(m_conexao,
                   QStringLiteral("SELECT CODIGO_ATIVACAO FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
        q.bind(QStringLiteral(":E"), m_empresa).executar();
        codigo =
            q.proximo() ? decifrarSegredo(q.texto(QStringLiteral("CODIGO_ATIVACAO"))).toUtf8() : QByteArray();
    };
    // In homologation the published test signature when the installation gives it, else the one typed.
    m_sat.OnGetsignAC = [this](QByteArray& sign) {
        // Evaluated when the component asks, so both the environment and the typed signature are
        // those of the last Aplicar. Before the first one the typed text is empty.
        const QString digitada = m_dados.parametros ? m_dados.parametros->codigoVinculacao : QString();
        if (m_sat.Config().ide_tpAmb == TOrtaTipoAmbiente::taHomologacao &&
            !m_inst.signACTeste.trimmed().isEmpty())
            sign = m_inst.signACTeste.trimmed().toLatin1();
        else
            sign = digitada.trimmed().toLatin1();
    };

    m_impressora.PaginaDeCodigo = pos::TOrtaPosPaginaCodigo::pc860;
    m_impressora.ConfigBarras.MostrarCodigo = false;
    m_impressora.ConfigBarras.LarguraLinha = 0;
    m_impressora.ConfigBarras.Altura = 0;
    m_impressora.ConfigBarras.Margem = 0;
    m_impressora.ConfigQRCode.setTipo(2);
    m_impressora.ConfigQRCode.setLarguraModulo(4);
    m_impressora.ConfigQRCode.setErrorLevel(0);
    m_impressora.LinhasEntreCupons = 0;

    const QString msg =
        QStringLiteral("Consulte o QR Code pelo aplicativo  \"De olho na nota\", disponível na "
                       "AppStore (Apple) e PlayStore (Android)");
    // The receipt layout writes through m_impressora, but is linked to the SAT component only when
    // ConfiguraImpressoraSAT selects it. The report layout is linked below, at once.
    m_escpos.PosPrinter = &m_impressora;
    m_escpos.UsaSeparadorPathPDF = true;
    // Starting margins; a terminal that uses the receipt printer overwrites all four with its own.
    m_escpos.MargemInferior = 0.8;
    m_escpos.MargemSuperior = 0.8;
    m_escpos.MargemEsquerda = 0.6;
    m_escpos.MargemDireita = 0.51;
    m_escpos.ImprimeDescAcrescItem = false;
    m_escpos.MsgAppQRCode = msg;
    m_fortes.UsaSeparadorPathPDF = true;
    m_fortes.EspacoFinal = 50;
    m_fortes.LogoWidth = 100;
    m_fortes.LogoHeigth = 70;
    m_fortes.MsgAppQRCode = msg;
    m_fortes.SetOrtaSAT(&m_sat);
}

// Creates the folder on each call and returns it with a trailing slash, so callers can append a
// name directly.
QString TDMSat::PathApp() const {
    const QString p = QDir(m_inst.pastaPrograma).filePath(QStringLiteral("CFe")) + QLatin1Char('/');
    QDir().mkpath(p);
    return p;
}

QString TDMSat::PathLog() const {
    const QString p = PathApp() + QStringLiteral("Log/");
    QDir().mkpath(p);
    return p;
}

// The file names carry the day of the call, so a program left running past midnight moves to a new
// log only when this runs again. `hoje`, when set, replaces the system clock.
void TDMSat::DiretoriosDeArquivos() {
    const QString dia = (hoje ? hoje() : QDate::currentDate()).toString(QStringLiteral("yyyyMMdd"));
    const QString pasta = PathLog();
    m_sat.ArqLOG = pasta + QStringLiteral("SAT_") + dia + QStringLiteral(".TXT");
    m_impressora.ArqLOG = pasta + QStringLiteral("POSPRINTER_") + dia + QStringLiteral(".TXT");
    // Looks at the terminal in m_dados, which is why Aplicar calls this again once the new
    // terminal is stored.
    if (m_dados.terminal.tipoSatDll == QLatin1String("mfe_Integrador_XML"))
        m_integrador.ArqLOG = pasta + QStringLiteral("MFE_") + dia + QStringLiteral(".TXT");
}

void TDMSat::ConfiguraSAT() {
    Aplicar(lerDadosSat(m_conexao, m_empresa, m_terminal));
}

// Applies one set of data in a fixed order: logs, settings check, library, identification,
// folders, Integrador, printer. It can run repeatedly, so a value that a branch leaves alone
// carries over from the previous run.
void TDMSat::Aplicar(const DadosSat& dados) {
    using namespace fiscal::sat;
    // Comes first so that the refusal below is written to the current day's log.
    DiretoriosDeArquivos();
    if (!dados.parametros) {
        log(QStringLiteral("Erro -101: Configure os parâmetros para emissão do SAT-CFe!"));
        throw Erro(QStringLiteral("Configure os parâmetros para emissão do SAT-CFe!"));
    }
    // Stored only after the check, so a refusal leaves the previous data in place. It must precede
    // the rest because the signature callback, the second log set-up and ConfiguraImpressoraSAT
    // read it.
    m_dados = dados;
    const TerminalSat& t = dados.terminal;
    const ParametrosSat& p = *dados.parametros;
    TOrtaSATConfig& c = m_sat.Config();

    m_sat.SetModelo(modeloDaBiblioteca(t.tipoSatDll, t.caminhoSatDll, m_sat.Modelo()));
    m_sat.SetNomeDLL(t.caminhoSatDll);
    // A library file that is not found only produces a warning, and only when Aviso is set; the
    // configuration carries on.
    if (!QFileInfo(m_sat.NomeDLL()).isFile() && Aviso)
        Aviso(QStringLiteral("Não foi possível encontrar a dll do fabricante SAT em seu computador!\r"
                             "Entre em contato com o suporte técnico"));
    // Only 0 means production; every other value selects homologation.
    const bool producao = p.ambiente == 0;
    c.ide_tpAmb = producao ? TOrtaTipoAmbiente::taProducao : TOrtaTipoAmbiente::taHomologacao;
    if (producao) {
        c.ide_CNPJ = soDigitos(m_inst.cnpjSoftwareHouse);
        c.emit_CNPJ = soDigitos(dados.empresa.cnpj);
        c.emit_IE = soDigitos(dados.empresa.ie);
        c.emit_IM = soDigitos(dados.empresa.im);
    }
    c.emit_cRegTribISSQN = TRegTribISSQN::RTISSMicroempresaMunicipal;
    c.emit_indRatISSQN = TindRatISSQN::irNao;
    c.infCFe_versaoDadosEnt = versaoDadosEnt(t.cfeVersao);
    if (!producao && (p.tipoAplicativo == QLatin1String("S") || p.tipoAplicativo == QLatin1String("M"))) {
        // What the user typed, replaced by the published test values the installation gives: a number
        // left blank would go out as zeros.
        c.ide_CNPJ = soDigitos(m_inst.cnpjSoftwareHouse);
        c.emit_CNPJ = soDigitos(dados.empresa.cnpj);
        c.emit_IE = soDigitos(dados.empresa.ie);
        c.emit_IM = soDigitos(dados.empresa.im);
        // Each test value replaces the company's only when it contains a digit. With a blank
        // emitter and "123" as registration, just emit_IE changes, and the municipal number stays
        // because the emitter did too.
        const auto teste = [&c](const QString& softwareHouse, const QString& emitente, const QString& ie) {
            if (!soDigitos(softwareHouse).isEmpty())
                c.ide_CNPJ = soDigitos(softwareHouse);
            if (!soDigitos(emitente).isEmpty()) {
                c.emit_CNPJ = soDigitos(emitente);
                c.emit_IM.clear(); // the company's municipal number is not the test emitter's
            }
            if (!soDigitos(ie).isEmpty())
                c.emit_IE = soDigitos(ie);
        };
        // Overrides the model chosen from the path above: in this branch a MODELO_SAT_DLL starting
        // with "S" is called as cdecl.
        if (t.modeloSatDll.startsWith(QLatin1Char('S'))) {
            m_sat.SetModelo(TOrtaSATModelo::satDinamico_cdecl);
            teste(m_inst.cnpjSoftwareHouseEmulador, m_inst.cnpjEmitenteEmulador, m_inst.ieEmitenteEmulador);
        }
        // Runs second, so when both conditions hold its non-blank values win over the emulator's,
        // and its blank ones leave the emulator's in place.
        if (t.caminhoSatDll.contains(QLatin1String("Gertec")) ||
            t.tipoSatDll.trimmed() == QLatin1String("MFE"))
            teste(m_inst.cnpjSoftwareHouseHomologacao, m_inst.cnpjEmitenteHomologacao,
                  m_inst.ieEmitenteHomologacao);
    }
    // Any other CRT leaves the regime as it was: Simples Nacional from the constructor, or
    // whatever an earlier call set.
    if (dados.empresa.crt == 1 || dados.empresa.crt == 2)
        c.emit_cRegTrib = TRegTrib::RTSimplesNacional;
    else if (dados.empresa.crt == 3)
        c.emit_cRegTrib = TRegTrib::RTRegimeNormal;

    TOrtaSATConfigArquivos& a = m_sat.ConfigArquivos();
    a.SalvarCFe = true;
    a.SalvarCFeCanc = true;
    a.SalvarEnvio = false;
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    c.ArqSchema = p.pastaSchema;
    a.SetPastaCFeVenda(p.pastaVenda);
    a.SetPastaCFeCancelamento(p.pastaCancelamento);
    a.SetPastaEnvio(p.pastaEnvio);
    // Compared exactly, without trimming, as in DiretoriosDeArquivos; the two tests must agree for
    // the Integrador to get both its folders and its log.
    if (t.tipoSatDll == QLatin1String("mfe_Integrador_XML")) {
        m_integrador.SetPastaInput(p.mfeInput);
        m_integrador.SetPastaOutput(p.mfeOutput);
        m_integrador.SetTimeout(30);
        m_sat.Integrador = &m_integrador;
        DiretoriosDeArquivos(); // its daily log, now that the terminal is known
    } else {
        // Unlinks the Integrador left by an earlier terminal, so the component stops going through
        // it.
        m_sat.Integrador = nullptr;
    }
    m_sat.CFe().IdentarXML = true;
    m_sat.CFe().TamanhoIdentacao = 3;
    m_sat.CFe().RetirarAcentos = true;
    // Last, because it links the extract to the component configured above. It logs standard
    // exceptions instead of passing them on, so a printer failure does not undo the fiscal set-up.
    ConfiguraImpressoraSAT();
}

// Gathers every missing item before raising, so the user sees the whole list at once. Aplicar has
// already reduced the numbers to digits, so one typed without any digit counts as missing. The
// municipal registration is not required.
void TDMSat::ConferirIdentificacao() {
    const fiscal::sat::TOrtaSATConfig& c = m_sat.Config();
    QStringList faltam;
    if (c.ide_CNPJ.isEmpty())
        faltam << QStringLiteral("CNPJ da software house (CNPJSoftwareHouse na seção [SAT] do "
                                 "Configuracoes.ini)");
    if (m_sat.signAC().trimmed().isEmpty())
        faltam << QStringLiteral("Assinatura AC (Fiscal → Configurações → SAT)");
    if (c.emit_CNPJ.isEmpty())
        faltam << QStringLiteral("CNPJ da empresa");
    if (c.emit_IE.isEmpty())
        faltam << QStringLiteral("Inscrição estadual da empresa");
    if (faltam.isEmpty())
        return;
    const QString m = QStringLiteral("Não é possível emitir o CFe sem: ") +
                      faltam.join(QStringLiteral("; ")) + QStringLiteral(".");
    // Logged before the raise, so the refusal is recorded even if the caller swallows the
    // exception.
    log(QStringLiteral("Erro -102: ") + m);
    throw Erro(m);
}

// Sets the logo only when the configured file exists; otherwise the extract keeps the logo it had.
void TDMSat::logoDoReceptor(fiscal::sat::TOrtaSATExtratoClass& extrato) const {
    const QString logo = m_dados.parametros ? m_dados.parametros->logomarca.trimmed() : QString();
    if (!logo.isEmpty() && QFileInfo(logo).isFile())
        extrato.Logo = logo;
}

// TIPOIMPRESSORA "1" selects the report layout; every other value, blank included, selects the
// receipt printer. The options after the branch apply to whichever extract was chosen.
void TDMSat::ConfiguraImpressoraSAT() {
    try {
        const TerminalSat& t = m_dados.terminal;
        fiscal::sat::TOrtaSATExtratoClass* extrato = nullptr;
        if (t.tipoImpressora == QLatin1String("1")) {
            // For the report layout PORTA holds a printer name, not a device port, and
            // m_impressora is left untouched.
            m_fortes.Impressora = t.porta;
            extrato = &m_fortes;
        } else {
            extrato = &m_escpos;
            pos::TOrtaPosPrinter& p = m_impressora;
            // The device is closed before its port, speed and dialect change, and reopened below
            // with the new ones.
            p.Desativar();
            p.EspacoEntreLinhas = std::uint8_t(numero(t.espacoEntreLinhas, 1));
            p.LinhasEntreCupons = numero(t.linhasEntreCupom, 1);
            p.ColunasFonteNormal = numero(t.colunas, 48);
            m_escpos.MargemDireita = mm(t.margemDireita);
            m_escpos.MargemEsquerda = mm(t.margemEsquerda);
            m_escpos.MargemInferior = mm(t.margemInferior);
            m_escpos.MargemSuperior = mm(t.margemSuperior);
            p.setModelo(dialetoDoModelo(t.modelo));
            const QString porta = t.porta.trimmed();
            // A port with a slash is a device path, whose case matters on Linux, so "/dev/ttyS0"
            // is kept as typed while "COM1" becomes "com1".
            p.setPorta(porta.contains(QLatin1Char('/')) ? porta : porta.toLower());
            // A blank or invalid speed keeps the device's current one.
            p.Device().Baud = numero(t.velocidade, p.Device().Baud);
            p.PaginaDeCodigo = pos::TOrtaPosPaginaCodigo::pc860;
            // Without a port the printer stays closed and the log says so, but the extract is
            // still linked and set up below.
            if (!porta.isEmpty())
                p.Ativar();
            else
                log(QStringLiteral("Erro -170: Porta não configurada"));
        }
        extrato->SetOrtaSAT(&m_sat);
        extrato->Sistema = extrato->Site = extrato->Email = QStringLiteral(" ");
        extrato->ImprimeCodigoEan = true;
        extrato->ImprimeMsgOlhoNoImposto = true;
        extrato->ImprimeQRCode = true;
        extrato->ImprimeCPFNaoInformado = true;
        // Replaces the false the constructor gave the receipt layout.
        extrato->ImprimeDescAcrescItem = true;
        logoDoReceptor(*extrato);
    } catch (const std::exception& e) {
        log(QStringLiteral("Erro -168: ") + QString::fromUtf8(e.what()));
    }
}

// Prepares the report layout for an on-screen preview whatever printer the terminal uses; showing
// it is left to the caller. The terminal's options come from m_dados.
void TDMSat::VisualizarCFe() {
    const TerminalSat& t = m_dados.terminal;
    m_fortes.SetOrtaSAT(&m_sat);
    m_fortes.MostraPreview = true;
    m_fortes.MostraStatus = false;
    m_fortes.MostraSetup = false;
    m_fortes.CasasDecimais.SetqCom(3);
    m_fortes.CasasDecimais.SetvUnCom(2);
    m_fortes.ImprimeDescAcrescItem = true;
    m_fortes.ImprimeLogoLateral = m_fortes.ImprimeQRCodeLateral = t.qrcodeLateral == QLatin1String("S");
    m_fortes.ExpandeLogoMarca = false;
    // Removes the 50 of final space the constructor set.
    m_fortes.EspacoFinal = 0;
    // A width of zero or less counts as not configured and leaves the layout's current width.
    if (t.larguraBobina > 0)
        m_fortes.LarguraBobina = t.larguraBobina;
    m_fortes.MargemDireita = mm(t.margemDireita);
    m_fortes.MargemEsquerda = mm(t.margemEsquerda);
    m_fortes.MargemInferior = mm(t.margemInferior);
    m_fortes.MargemSuperior = mm(t.margemSuperior);
    m_fortes.Sistema = m_fortes.Site = m_fortes.Usuario = m_fortes.Email = QStringLiteral(" ");
    logoDoReceptor(m_fortes);
}

} // namespace ortaga::pos_fiscal
