/*
 * Carries the CT-e OS, the model 67 rows of CTE_MASTER, through numbering, editing, transmission,
 * correction, cancellation, voiding and printing. lerCTeOS gathers the stored data, preencherCTeOS
 * turns it into the document, and transmitir signs, stores and sends it. SITUACAO steers the work:
 * '1' can be edited, transmission makes it '2' or '4', cancelling '3' and voiding '5'. The TdmCTe
 * component also serves the road CT-e, so actions that use it hold a ModeloOS while they run.
 * Series and numbers come from CTesRodoviarios.
 */
#include "CTeOS.h"

#include "CTeDocsInterno.h"
#include "Cadastros.h"
#include "DmCTe.h"
#include "EmissaoCTe.h"
#include "Empresas.h"
#include "Erro.h"
#include "FiltroSql.h"
#include "MensagemZap.h"
#include "Numerador.h"
#include "OrtaCTe.h"
#include "OrtaCTeConfiguracoes.h"
#include "OrtaCTeConhecimentos.h"
#include "OrtaCTeDACTeRL.h"
#include "OrtaCTeWebServices.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/dfeConversao.h"

#include <QFileInfo>
#include <QLocale>

namespace ortaga::cte_docs {

using namespace fiscal;
using namespace fiscal::cte;

// The position in the list is the mapping: '3' gives nomes[2], CANCELADA. Other input gives an
// empty string, and the length test refuses spellings toInt would take, such as "01".
QString situacaoOS::descricao(const QString& situacao) {
    static const QStringList nomes{QStringLiteral("ABERTA"),      QStringLiteral("TRANSMITIDA"),
                                   QStringLiteral("CANCELADA"),   QStringLiteral("DUPLICIDADE"),
                                   QStringLiteral("INUTILIZADA"), QStringLiteral("DENEGADA")};
    bool ok = false;
    const int n = situacao.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 6 && situacao.trimmed().size() == 1 ? nomes[n - 1] : QString();
}

namespace {

// Blanks, parentheses, commas, hyphens, points and slashes removed.
QString semPontos(const QString& s) {
    // The set begins with a blank. "01310-100" becomes "01310100", while letters and signs such as
    // '+' stay in, so a later number check can still catch them.
    QString r;
    for (const QChar c : s)
        if (!QStringLiteral(" (),-./").contains(c))
            r += c;
    return r;
}

// A whole number, or the conversion error naming the field.
int inteiroExigido(const QString& s, const QString& campo) {
    bool ok = false;
    // "01310-100" converts to 1310100, as an int holds no leading zero. Empty text fails the
    // conversion too, so a blank field is refused here and not read as 0.
    const int n = semPontos(s).trimmed().toInt(&ok);
    if (!ok)
        throw Erro(QStringLiteral("'%1' não é um número inteiro válido (%2).").arg(s, campo));
    return n;
}

// The component works with the CT-e OS model while the action runs, and goes back to the road CT-e after,
// also through an error.
class ModeloOS {
public:
    // ConfiguraCTe runs first so that its settings cannot undo the model chosen on the next line.
    explicit ModeloOS(TdmCTe& dm) : m_dm(dm) {
        dm.ConfiguraCTe();
        dm.OrtaCTe().Configuracoes().Geral().SetModeloDF(TModeloCTe::moCTeOS);
    }
    // Sets moCTe outright and not the model found on entry, so two guards must not be nested: the
    // inner one ending would leave the outer action running with the road model.
    ~ModeloOS() { m_dm.OrtaCTe().Configuracoes().Geral().SetModeloDF(TModeloCTe::moCTe); }
    // A copy would run the destructor as well and switch the model back while the action is still
    // going on.
    ModeloOS(const ModeloOS&) = delete;
    ModeloOS& operator=(const ModeloOS&) = delete;

private:
    // Held by reference, so the data module must outlive the guard.
    TdmCTe& m_dm;
};

} // namespace

// preencherCTeOS passes the same vtottrib it writes to vTotTrib, so the printed sentence and the
// field show one amount.
QString textoTransparencia(Currency tributos) {
    return QStringLiteral(
               "Lei da Transparencia: O valor aproximado de tributos incidentes sobre o preço deste "
               "servico é de R$") +
           tributos.toBrazilian(2) + QStringLiteral(" Fonte: IBPT");
}

// Does the database reading for preencherCTeOS, which then works from memory. The CT-e OS itself
// must exist; a missing company, parameter row, tomador or carrier leaves its part unset, and
// preencherCTeOS refuses those it cannot do without.
DadosCTeOS lerCTeOS(Conexao& conexao, const Sessao& sessao, int codigo) {
    const std::optional<CTeOS> os = CTesOS(conexao, sessao).ler(codigo);
    if (!os)
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    DadosCTeOS d;
    d.os = *os;
    Consulta e(conexao, QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), sessao.empresa).executar();
    // Taken from the company row and used at the end to decide whether CONFIG is read. It stays
    // false when there is no company row.
    bool respTec = false;
    if (e.proximo()) {
        auto t = [&](const char* c) { return e.texto(QLatin1String(c)).trimmed(); };
        EmitenteCTe& x = d.emitente;
        x.cnpj = t("CNPJ");
        x.ie = t("IE");
        x.razao = t("RAZAO");
        x.fantasia = t("FANTASIA");
        x.endereco = t("ENDERECO");
        x.numero = t("NUMERO");
        x.bairro = t("BAIRRO");
        x.cidade = t("CIDADE");
        x.uf = t("UF");
        x.cep = t("CEP");
        x.fone = t("FONE");
        x.idCidade = inteiroOu(t("ID_CIDADE"), 0);
        // A blank crt becomes 0, which is outside the 1 to 4 that preencherCTeOS accepts, so the
        // document's own CRT is then left alone.
        x.crt = inteiroOu(t("CRT"), 0);
        respTec = t("RESPONSAVEL_TECNICO") == QLatin1String("S");
    }
    Consulta p(conexao,
               QStringLiteral("SELECT AMBIENTE, TIPO_CONTRIBUINTE_CTE, CTE_SERIE FROM VENDAS_PARAMETROS "
                              "WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), sessao.empresa).executar();
    if (p.proximo()) {
        // preencherCTeOS takes 0 as production and other values as the test environment; 0 is also
        // what a blank column gives.
        d.ambiente = inteiroOu(p.texto(QStringLiteral("AMBIENTE")), 0);
        d.tipoContribuinte = inteiroOu(p.texto(QStringLiteral("TIPO_CONTRIBUINTE_CTE")), 0);
        // Kept as text so that a blank series arrives blank and is refused, where a conversion
        // with a default would make it look like series 0.
        d.serie = p.texto(QStringLiteral("CTE_SERIE")).trimmed();
    }
    Consulta t(conexao, QStringLiteral("SELECT * FROM TOMADOR WHERE CODIGO = :C"));
    t.bind(QStringLiteral(":C"), d.os.tomador).executar();
    if (t.proximo()) {
        auto c = [&](const char* col) { return t.texto(QLatin1String(col)).trimmed(); };
        // Filled by position, so these columns must stay in the order in which DadosCTeOS::Tomador
        // declares its fields.
        d.tomador = DadosCTeOS::Tomador{c("CNPJ"),
                                        c("IE"),
                                        c("RAZAO"),
                                        c("FANTASIA"),
                                        c("ENDERECO"),
                                        c("NUMERO"),
                                        c("BAIRRO"),
                                        c("MUNICIPIO"),
                                        c("UF"),
                                        c("CEP"),
                                        inteiroOu(c("CODMUN"), 0)};
    }
    // ler turns a NULL FKTRANSPORTADOR into 0, so 0 means that no carrier was chosen and the
    // vehicle stays unset.
    if (d.os.transportador > 0) {
        const QVariantMap v = pessoas::CadastroTransportadoras(conexao, sessao).ler(d.os.transportador);
        if (!v.isEmpty())
            d.veiculo = DadosCTeOS::Veiculo{textoCampo(v, QStringLiteral("PLACA")),
                                            textoCampo(v, QStringLiteral("RENAVAM")),
                                            textoCampo(v, QStringLiteral("UFPLACA"))};
    }
    // The technical responsible is the software house's line of CONFIG, as for the road CT-e.
    if (respTec) {
        Consulta r(conexao, QStringLiteral("SELECT FIRST 1 CNPJ, CONTATO, EMAIL_SUPORTE, FONE1 FROM CONFIG"));
        r.executar();
        if (r.proximo())
            d.respTec =
                RespTecCTe{r.texto(QStringLiteral("CNPJ")), r.texto(QStringLiteral("CONTATO")),
                           r.texto(QStringLiteral("EMAIL_SUPORTE")), r.texto(QStringLiteral("FONE1"))};
    }
    return d;
}

// Takes the time and the numeric code as arguments and reads no database, so the same input gives
// the same document. The checks stand before the first write to cte, so a refusal leaves the item
// unfilled.
void preencherCTeOS(TCTe& cte, const DadosCTeOS& d, const QDateTime& agora, int codigoNumerico) {
    const CTeOS& os = d.os;
    const EmitenteCTe& em = d.emitente;
    if (d.serie.trimmed().isEmpty())
        throw Erro(textoSemSerieCTe());
    const int serie = inteiroExigido(d.serie, QStringLiteral("Série do CT-e"));
    const int cepEmitente = inteiroExigido(em.cep, QStringLiteral("CEP da empresa"));
    // A missing tomador is passed on as an empty CEP, which cannot be converted, so it ends here
    // with an error that names the tomador's CEP.
    const int cepTomador =
        inteiroExigido(d.tomador ? d.tomador->cep : QString(), QStringLiteral("CEP do tomador do serviço"));
    // The number is cast to TpcteRspSeg further down, so other values must not get past this
    // point. A blank column is no obstacle, because ler reads it as 5.
    if (os.respSeg != 4 && os.respSeg != 5)
        throw Erro(QStringLiteral("No CT-e OS o Responsável Seguro deve ser EmitenteCTe ou TomadorServico!"));
    // A row fresh from novo has type 5 and neither of the two, so it is refused until the user
    // fills one in. Other service types pass with both blank.
    if (os.tipoServico == 5 && os.taf.trimmed().isEmpty() && os.nroRegEstadual.trimmed().isEmpty())
        throw Erro(QStringLiteral(
            "Informe o TAF ou o Nº Registro Estadual: o transporte de pessoas exige um deles!"));

    // The layout version is the one the item took from the component's settings.
    TIde& ide = cte.ide;
    ide.cUF = dfeConversao::UFtoCUF(em.uf);
    ide.cCT = codigoNumerico;
    ide.CFOP = os.cfop;
    ide.natOp = QStringLiteral("PRESTACAO SERVICO TRANSPORTE");
    ide.modelo = 67;
    ide.serie = serie;
    ide.nCT = os.numero;
    // The same instant goes into dhViagem below, so issue and trip cannot differ by the time the
    // filling takes.
    ide.dhEmi = agora;
    ide.tpImp = TOrtaTipoImpressao::tiRetrato;
    ide.tpEmis = TOrtaTipoEmissao::teNormal;
    ide.tpAmb = d.ambiente != 0 ? TOrtaTipoAmbiente::taHomologacao : TOrtaTipoAmbiente::taProducao;
    ide.tpCTe = TpcteTipoCTe::tcNormal;
    ide.procEmi = TOrtaProcessoEmissao::peAplicativoContribuinte;
    // One decimal place: a layout version of 4.00 is written as "4.0".
    ide.verProc = QString::number(cte.infCTe.versao, 'f', 1);
    ide.cMunEnv = em.idCidade;
    ide.xMunEnv = em.cidade;
    ide.UFEnv = em.uf;
    ide.modal = TModal::mdRodoviario;
    // ler gives -1 for a blank type, which fails the range test and leaves the item's own tpServ
    // in place. The test also keeps the cast within known values.
    if (os.tipoServico >= 0 && os.tipoServico <= 7)
        ide.tpServ = TpcteTipoServico(os.tipoServico);
    // A blank TIPO_CONTRIBUINTE_CTE was read as 0, which is in range, so it is cast just like a
    // stored 0.
    if (d.tipoContribuinte >= 0 && d.tipoContribuinte <= 2)
        ide.indIEToma = TindIEDest(d.tipoContribuinte);
    ide.cMunIni = os.codMunIni;
    ide.xMunIni = os.munIni;
    ide.UFIni = os.ufIni;
    ide.cMunFim = os.codMunFim;
    ide.xMunFim = os.munFim;
    ide.UFFim = os.ufFim;

    TEmit& e = cte.emit_;
    // Masks are removed from CNPJ, IE and phone, since the document carries them without
    // punctuation; names and addresses go in as stored.
    e.CNPJ = semPontos(em.cnpj);
    e.IE = semPontos(em.ie);
    e.xNome = em.razao;
    e.xFant = em.fantasia;
    e.enderEmit.xLgr = em.endereco;
    e.enderEmit.nro = em.numero;
    e.enderEmit.xCpl.clear();
    e.enderEmit.xBairro = em.bairro;
    e.enderEmit.cMun = em.idCidade;
    e.enderEmit.xMun = em.cidade;
    e.enderEmit.CEP = cepEmitente;
    e.enderEmit.UF = em.uf;
    e.enderEmit.fone = semPontos(em.fone);
    if (em.crt >= 1 && em.crt <= 4)
        e.CRT = TCRT(em.crt);

    // Without a tomador the CEP conversion above has already thrown, so this branch runs whenever
    // the code gets here.
    if (d.tomador) {
        const DadosCTeOS::Tomador& t = *d.tomador;
        cte.toma.CNPJCPF = semPontos(t.cnpj);
        // A tomador without IE leaves the field as the item has it. Phone and e-mail below are
        // cleared because lerCTeOS reads neither for the tomador.
        if (!t.ie.trimmed().isEmpty())
            cte.toma.IE = semPontos(t.ie);
        cte.toma.xNome = t.razao;
        cte.toma.xFant = t.fantasia;
        cte.toma.fone.clear();
        cte.toma.email.clear();
        TEndereco& en = cte.toma.enderToma;
        en.xLgr = t.endereco;
        en.nro = t.numero;
        en.xCpl.clear();
        en.xBairro = t.bairro;
        en.cMun = t.codMun;
        en.xMun = t.municipio;
        // The number converted at the top is used, not the stored text, so a bad CEP cannot
        // surface halfway through the filling.
        en.CEP = cepTomador;
        en.UF = t.uf;
        en.cPais = 1058;
        en.xPais = QStringLiteral("BRASIL");
    }

    cte.vPrest.vTPrest = os.total;
    cte.vPrest.vRec = os.recebido;

    // Code 90 of another state for a company with a state, plain code 90 otherwise; all values 0.
    TICMS& icms = cte.imp.ICMS;
    if (!em.uf.isEmpty()) {
        // SituTrib says which group applies and the CST inside that group repeats the same code,
        // so the two must be changed together. The blank-state branch follows the same pattern
        // with ICMS90.
        icms.SituTrib = TCSTIcms::cstICMSOutraUF;
        icms.ICMSOutraUF.CST = TCSTIcms::cstICMSOutraUF;
        icms.ICMSOutraUF.pRedBCOutraUF = icms.ICMSOutraUF.vBCOutraUF = icms.ICMSOutraUF.pICMSOutraUF =
            icms.ICMSOutraUF.vICMSOutraUF = Currency();
    } else {
        icms.SituTrib = TCSTIcms::cst90;
        icms.ICMS90.CST = TCSTIcms::cst90;
        icms.ICMS90.pRedBC = icms.ICMS90.vBC = icms.ICMS90.pICMS = icms.ICMS90.vICMS = icms.ICMS90.vCred =
            Currency();
    }
    cte.imp.vTotTrib = os.vtottrib;
    cte.imp.infAdFisco = textoTransparencia(os.vtottrib);
    cte.imp.infTribFed.vPIS = os.vpis;
    cte.imp.infTribFed.vCOFINS = os.vcofins;
    cte.imp.infTribFed.vIR = os.vir;
    cte.imp.infTribFed.vINSS = os.vinss;
    cte.imp.infTribFed.vCSLL = os.vclss;

    TInfCTeNorm& norm = cte.infCTeNorm;
    norm.infServico.xDescServ = os.descricaoServico;
    norm.infServico.qCarga = os.qtd;
    // New adds the entry to the collection and returns a reference to it, so the lines below fill
    // the stored entry itself.
    TSegCollectionItem& seg = norm.seg.New();
    seg.respSeg = TpcteRspSeg(os.respSeg);
    seg.xSeg = os.xSeg;
    seg.nApol = os.nApolice;
    // Both fields are written even when empty; the check above has made sure that type 5 has at
    // least one of them.
    norm.rodoOS.TAF = os.taf.trimmed();
    norm.rodoOS.NroRegEstadual = os.nroRegEstadual.trimmed();
    norm.rodoOS.infFretamento.tpFretamento = TtpFretamento::tfEventual;
    norm.rodoOS.infFretamento.dhViagem = agora;
    // Without a carrier the vehicle fields keep the item's own values, and the document is still
    // filled.
    if (d.veiculo) {
        norm.rodoOS.veic.placa = d.veiculo->placa;
        norm.rodoOS.veic.RENAVAM = d.veiculo->renavam;
        norm.rodoOS.veic.UF = d.veiculo->uf;
    }
    if (d.respTec) {
        cte.infRespTec.CNPJ = semPontos(d.respTec->cnpj);
        cte.infRespTec.xContato = d.respTec->contato.trimmed();
        cte.infRespTec.email = d.respTec->email.trimmed();
        cte.infRespTec.fone = semPontos(d.respTec->fone);
    }
}

CTesOS::CTesOS(Conexao& conexao, const Sessao& sessao) : m_conexao(conexao), m_sessao(sessao) {}

// The series of the road CT-e is reused, as is its number source in novo, so both kinds of
// document draw on one numbering.
QString CTesOS::serie() {
    return CTesRodoviarios(m_conexao, m_sessao).serie();
}

// Claims the number by inserting the row at once. If another row already holds the number or the
// key, the database reports a duplicate and a fresh pair is asked for, up to five times. Other
// database errors are passed on at the first try.
int CTesOS::novo() {
    // A series that is blank or not a number is stored as 0. The row can still be created, but
    // preencherCTeOS reads the series text itself and will not let it be transmitted.
    const int serieNum = inteiroOu(serie(), 0);
    for (int tentativa = 0; tentativa < 5; ++tentativa) {
        const int numero = CTesRodoviarios(m_conexao, m_sessao).proximoNumero();
        const qint64 codigo = proximaChave(m_conexao, QStringLiteral("CTE_MASTER"), QStringLiteral("CODIGO"));
        try {
            // No TAF is made up: the user types the carrier's own.
            m_conexao.executar(
                QStringLiteral(
                    "INSERT INTO CTE_MASTER (CODIGO, FKEMPRESA, NUMERO, SITUACAO, DATA, HORA, "
                    "NROREGESTADUAL, TAF, TOTAL, RECEBIDO, VPIS, VCOFINS, VINSS, VIR, VCLSS, VTOTTIRB, "
                    "FINALIDADE, MODELO, TIPOSERVICO, RESPSEG, DOCUMENTO, SERIE) VALUES (:C, :E, :N, "
                    "'1', CURRENT_DATE, CURRENT_TIME, NULL, NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 67, 5, 5, "
                    "'N', :S)"),
                {{QStringLiteral(":C"), codigo},
                 {QStringLiteral(":E"), m_sessao.empresa},
                 {QStringLiteral(":N"), numero},
                 {QStringLiteral(":S"), serieNum}});
            return int(codigo);
        } catch (const ErroBanco& e) {
            if (!e.chaveDuplicada())
                throw;
        }
    }
    throw Erro(QStringLiteral("Já existe CTe com esta numeração!"));
}

// Takes back a row made by novo. transmitir stores the key before it sends, so a row that once got
// that far has a CHAVE and is kept, even if the request was refused. When no row matches, nothing
// happens and no error is raised.
void CTesOS::descartarNovo(int codigo) {
    m_conexao.executar(
        QStringLiteral("DELETE FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E AND MODELO = "
                       "67 AND SITUACAO = '1' AND CHAVE IS NULL AND PROTOCOLO IS NULL"),
        {{QStringLiteral(":C"), codigo}, {QStringLiteral(":E"), m_sessao.empresa}});
}

// A code that belongs to another company or to a road CT-e gives nullopt, just like an unknown
// one. Several methods rely on this check before they use a statement that filters by CODIGO
// alone.
std::optional<CTeOS> CTesOS::ler(int codigo) {
    Consulta m(m_conexao, QStringLiteral("SELECT * FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E AND "
                                         "MODELO = 67"));
    m.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!m.proximo())
        return std::nullopt;
    // The trimming matters most for SITUACAO, which the callers compare as a whole string.
    auto t = [&](const char* c) { return m.texto(QLatin1String(c)).trimmed(); };
    auto mo = [&](const char* c) { return m.moeda(QLatin1String(c)); };
    CTeOS x;
    x.codigo = codigo;
    x.numero = inteiroOu(t("NUMERO"), 0);
    x.serie = inteiroOu(t("SERIE"), 0);
    x.situacao = t("SITUACAO");
    x.tomador = inteiroOu(t("FKTOMADOR"), 0);
    x.transportador = inteiroOu(t("FKTRANSPORTADOR"), 0);
    x.cfop = inteiroOu(t("CFOP"), 0);
    x.codMunIni = inteiroOu(t("CODMUNINI"), 0);
    x.codMunFim = inteiroOu(t("CODMUNFIM"), 0);
    x.munIni = t("MUNICIPIOINI");
    // MINICIPIOFIM here and VTOTTIRB below are the names gravar writes to as well, so their
    // spelling must not be changed on one side only.
    x.munFim = t("MINICIPIOFIM");
    x.ufIni = t("UFINI");
    x.ufFim = t("UFFIM");
    x.descricaoServico = t("DESCRICAOSERVICO");
    x.qtd = mo("QTD");
    // -1 marks a blank type because 0 is a service type of its own in preencherCTeOS, which
    // accepts 0 to 7.
    x.tipoServico = inteiroOu(t("TIPOSERVICO"), -1);
    x.total = mo("TOTAL");
    x.recebido = mo("RECEBIDO");
    x.vpis = mo("VPIS");
    x.vcofins = mo("VCOFINS");
    x.vinss = mo("VINSS");
    x.vir = mo("VIR");
    x.vclss = mo("VCLSS");
    x.vtottrib = mo("VTOTTIRB");
    // Falls back to 5, the value novo stores, so a blank column still passes the check on who is
    // responsible for the insurance.
    x.respSeg = inteiroOu(t("RESPSEG"), 5);
    x.nApolice = t("NAPOLICE");
    x.xSeg = t("XSEG");
    x.taf = t("TAF");
    x.nroRegEstadual = t("NROREGESTADUAL");
    x.chave = t("CHAVE");
    x.protocolo = t("PROTOCOLO");
    x.data = m.valor(QStringLiteral("DATA")).toDate();
    return x;
}

// Goes through ler, so asking for the state also proves that the code is a CT-e OS of the
// session's company.
QString CTesOS::situacao(int codigo) {
    const std::optional<CTeOS> os = ler(codigo);
    if (!os)
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    return os->situacao;
}

// Checks in a fixed order and throws at the first failure: required codes, open state, number,
// TAF. Nothing is written until all of them have passed.
void CTesOS::gravar(const CTeOS& x) {
    // The order of the entries decides which message the user sees: with both tomador and CFOP
    // missing, the tomador is reported first.
    const struct {
        bool falta;
        const char* mensagem;
    } obrigatorios[] = {{x.tomador <= 0, "Informe o Tomador do Serviço"},
                        {x.transportador <= 0, "Informe o Transportador"},
                        {x.cfop <= 0, "Informe o CFOP"},
                        {x.codMunIni <= 0, "Informe o Municipio de Origem"},
                        {x.codMunFim <= 0, "Informe o Municipio de Destino"}};
    for (const auto& o : obrigatorios)
        if (o.falta)
            throw Erro(QString::fromUtf8(o.mensagem));
    if (situacao(x.codigo) != situacaoOS::Aberta)
        throw Erro(QStringLiteral("CTe não pode ser alterado!"));
    if (x.numero <= 0)
        throw Erro(QStringLiteral("Informe o Número do CTe!"));
    // A blank TAF may be saved, since preencherCTeOS asks for it, or for the state registration,
    // at transmission and for type 5 alone. "1234-5678901" has 12 characters but is refused for
    // its hyphen.
    const QString taf = x.taf.trimmed();
    if (!taf.isEmpty() && (taf.size() != 12 || semPontos(taf) != taf ||
                           !std::all_of(taf.cbegin(), taf.cend(), [](QChar c) { return c.isDigit(); })))
        throw Erro(QStringLiteral("O TAF tem 12 dígitos!"));
    // Long texts are cut and not refused: a municipality of 45 letters keeps its first 40. Amounts
    // are bound as text with two decimals, the quantity with three. A blank TAF or state
    // registration is stored as NULL.
    const Parametros p{{QStringLiteral(":N"), x.numero},
                       {QStringLiteral(":TO"), x.tomador},
                       {QStringLiteral(":TR"), x.transportador},
                       {QStringLiteral(":CF"), x.cfop},
                       {QStringLiteral(":MI"), x.codMunIni},
                       {QStringLiteral(":NI"), x.munIni.left(40)},
                       {QStringLiteral(":UI"), x.ufIni.left(2)},
                       {QStringLiteral(":MF"), x.codMunFim},
                       {QStringLiteral(":NF"), x.munFim.left(40)},
                       {QStringLiteral(":UF"), x.ufFim.left(2)},
                       {QStringLiteral(":DS"), x.descricaoServico.trimmed().left(30)},
                       {QStringLiteral(":Q"), x.qtd.toString(3)},
                       {QStringLiteral(":TS"), x.tipoServico},
                       {QStringLiteral(":T"), x.total.toString(2)},
                       {QStringLiteral(":R"), x.recebido.toString(2)},
                       {QStringLiteral(":PIS"), x.vpis.toString(2)},
                       {QStringLiteral(":COF"), x.vcofins.toString(2)},
                       {QStringLiteral(":INSS"), x.vinss.toString(2)},
                       {QStringLiteral(":IR"), x.vir.toString(2)},
                       {QStringLiteral(":CSLL"), x.vclss.toString(2)},
                       {QStringLiteral(":TRIB"), x.vtottrib.toString(2)},
                       {QStringLiteral(":RS"), x.respSeg},
                       {QStringLiteral(":AP"), x.nApolice.trimmed().left(20)},
                       {QStringLiteral(":SEG"), x.xSeg.trimmed().left(50)},
                       {QStringLiteral(":TAF"), taf.isEmpty() ? QVariant() : QVariant(taf)},
                       {QStringLiteral(":RE"), x.nroRegEstadual.trimmed().isEmpty()
                                                   ? QVariant()
                                                   : QVariant(x.nroRegEstadual.trimmed().left(25))},
                       {QStringLiteral(":C"), x.codigo},
                       {QStringLiteral(":E"), m_sessao.empresa}};
    try {
        // The WHERE repeats the company, model and open-state tests, so a row whose state changed
        // after the check above is not overwritten.
        m_conexao.executar(
            QStringLiteral(
                "UPDATE CTE_MASTER SET NUMERO = :N, FKTOMADOR = :TO, FKTRANSPORTADOR = :TR, CFOP = :CF, "
                "CODMUNINI = :MI, MUNICIPIOINI = :NI, UFINI = :UI, CODMUNFIM = :MF, MINICIPIOFIM = :NF, "
                "UFFIM = :UF, DESCRICAOSERVICO = :DS, QTD = :Q, TIPOSERVICO = :TS, TOTAL = :T, RECEBIDO = "
                ":R, "
                "VPIS = :PIS, VCOFINS = :COF, VINSS = :INSS, VIR = :IR, VCLSS = :CSLL, VTOTTIRB = :TRIB, "
                "RESPSEG = :RS, NAPOLICE = :AP, XSEG = :SEG, TAF = :TAF, NROREGESTADUAL = :RE WHERE CODIGO = "
                ":C "
                "AND FKEMPRESA = :E AND SITUACAO = '1' AND MODELO = 67"),
            p);
    } catch (const ErroBanco& e) {
        // The number typed by hand is unique in the company's series, as the database keeps it.
        if (e.chaveDuplicada())
            throw Erro(QStringLiteral("Já existe CTe com esta numeração!"));
        throw;
    }
}

// One chosen column serves twice, for the text search and for the sort order. Text that cannot fit
// the column gives an empty list and not an error.
QList<CTesOS::Linha> CTesOS::listar(const Filtro& f) {
    // f.coluna is an index into this list, so the name put into the SQL is one of these six. The
    // positions are also the case numbers of the switch below and must change together with them.
    static const QStringList colunas{QStringLiteral("NUMERO"), QStringLiteral("DATA"),
                                     QStringLiteral("CHAVE"),  QStringLiteral("PROTOCOLO"),
                                     QStringLiteral("TOTAL"),  QStringLiteral("SITUACAO")};
    // An index out of range falls back to NUMERO.
    const int coluna = f.coluna >= 0 && f.coluna < colunas.size() ? f.coluna : 0;
    FiltroSql filtro(colunas);
    filtro.igual(QStringLiteral("FKEMPRESA"), m_sessao.empresa);
    // Rows in state '6', which descricao names DENEGADA, are left out of the list.
    filtro.condicao(QStringLiteral("SITUACAO IN ('1', '2', '3', '4', '5')"), {});
    filtro.igual(QStringLiteral("MODELO"), 67);
    // The period applies when both dates are given; a single date is ignored.
    if (f.de.isValid() && f.ate.isValid())
        filtro.entre(QStringLiteral("DATA"), f.de, f.ate);
    const QString texto = f.texto.trimmed();
    // A company setting decides whether key and protocol are searched from the start or anywhere
    // inside.
    const bool porParte = Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("PESQUISA_POR_PARTE")) ==
                          QLatin1String("S");
    if (!texto.isEmpty()) {
        switch (coluna) {
        case 0:
            // "12" becomes the pattern "12%" and finds 12, 120 and 1234. Text with a non-digit can
            // match no number, so the search is not run at all.
            for (const QChar ch : texto)
                if (!ch.isDigit())
                    return {};
            filtro.condicao(QStringLiteral("CAST(NUMERO AS VARCHAR(11)) LIKE :NUM"),
                            {{QStringLiteral(":NUM"), texto + QLatin1Char('%')}});
            break;
        case 2:
        case 3:
            filtro.texto(colunas[coluna], texto,
                         porParte ? FiltroSql::Busca::QualquerParte : FiltroSql::Busca::Inicio);
            break;
        case 4: {
            QString numero = texto;
            // "1.234,50" becomes "1234.50". The thousands points must go first, or the decimal
            // point made from the comma would be removed with them. The value is a lower limit, so
            // totals from 1234.50 upwards are listed.
            numero.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            const auto minimo = Currency::parse(numero);
            if (!minimo)
                return {};
            filtro.maiorIgual(QStringLiteral("TOTAL"), minimo->toString(2));
            break;
        }
        // DATA and SITUACAO have no text search: the typed text is ignored, and the column only
        // sets the order.
        default:
            break;
        }
    }
    filtro.ordenar(colunas[coluna], f.decrescente);
    Consulta c(m_conexao);
    // The two marks inside the SQL show where the conditions and the order belong, so they must
    // stay in the text.
    filtro.preparar(c,
                    QStringLiteral("SELECT CODIGO, NUMERO, DATA, CHAVE, PROTOCOLO, SITUACAO, TOTAL, XML FROM "
                                   "CTE_MASTER /*where*/ /*ordem*/"));
    c.executar();
    QList<Linha> r;
    while (c.proximo())
        r << Linha{int(c.inteiro(QStringLiteral("CODIGO"))),
                   int(c.inteiro(QStringLiteral("NUMERO"))),
                   c.valor(QStringLiteral("DATA")).toDate(),
                   c.texto(QStringLiteral("CHAVE")).trimmed(),
                   c.texto(QStringLiteral("PROTOCOLO")).trimmed(),
                   c.texto(QStringLiteral("SITUACAO")).trimmed(),
                   c.moeda(QStringLiteral("TOTAL")),
                   c.texto(QStringLiteral("XML"))};
    return r;
}

// Checks the row, asks about a key left by an earlier attempt, then fills, signs, stores and sends
// the document. A refusal by the authority is returned as NaoEnviado with its reason, whereas a
// wrong state or missing data throws.
CTesOS::Transmissao CTesOS::transmitir(TdmCTe& dm, int codigo) {
    const std::optional<CTeOS> os = ler(codigo);
    if (!os)
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    if (os->situacao != situacaoOS::Aberta)
        throw Erro(QStringLiteral("Cte não está Aberto!"));
    // Only the existence of the row is tested. lerCTeOS does not complain when it is missing, so
    // the user is told here what to configure.
    Consulta cfg(m_conexao, QStringLiteral("SELECT FIRST 1 1 FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    cfg.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!cfg.proximo())
        throw Erro(QStringLiteral("Configure os parametros para emissão do CT-e!"));
    // Read before the guard is created, so missing data ends the action while the component is
    // still untouched.
    const DadosCTeOS dados = lerCTeOS(m_conexao, m_sessao, codigo);

    ModeloOS modelo(dm);
    TOrtaCTe& cte = dm.OrtaCTe();
    // This mark lives in the shared component and pdfDACTE sets it for cancelled documents, so it
    // is cleared before work on a new one.
    dm.DACTE().Cancelada = false;
    cte.Conhecimentos().Clear();
    // Only this key's answer counts: the query's status is cleared first.
    if (os->chave.size() == 44) {
        // A full key has 44 digits, and one is stored here once a document has been signed and
        // validated. Status 100 means that the earlier request was authorised although this row is
        // still '1', so it is marked '4' and not sent a second time.
        TCTeConsulta& consulta = *cte.WebServices().Consulta;
        consulta.cStat = 0;
        cte.Consultar(os->chave);
        if (consulta.cStat == 100) {
            m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET SITUACAO = '4' WHERE CODIGO = :C"),
                               {{QStringLiteral(":C"), codigo}});
            return {Transmissao::Resultado::Duplicidade, QStringLiteral("CT-e Já Transmitida!")};
        }
    }
    // The list is emptied again so that the item added next is the only one when Enviar runs.
    cte.Conhecimentos().Clear();
    Conhecimento& item = cte.Conhecimentos().Add();
    preencherCTeOS(item.CTe(), dados, QDateTime::currentDateTime(),
                   OrtaDFeUtil::GerarCodigoDFe(os->numero, 8));
    // Signing comes after the last change to the document, because a signature covers its content.
    item.Assinar();
    item.Validar();
    // The key and the signed XML are kept before the request: an answer lost is asked for by the key.
    m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET CHAVE = :K, XML = :X WHERE CODIGO = :C"),
                       {{QStringLiteral(":K"), item.CTe().infCTe.Id.mid(3)},
                        {QStringLiteral(":X"), item.XMLOriginal()},
                        {QStringLiteral(":C"), codigo}});
    // On refusal the row stays '1' and keeps the key just stored. The user can correct the data
    // and try again, and that next call begins by asking about this key.
    if (!cte.Enviar(QStringLiteral("1"), false, false)) {
        const TCTeRecepcao& r = *cte.WebServices().Enviar;
        return {Transmissao::Resultado::NaoEnviado,
                QStringLiteral("O CT-e OS não foi autorizado: %1 - %2").arg(r.cStat).arg(r.xMotivo)};
    }
    const TCTe& doc = item.CTe();
    {
        Transacao t(m_conexao);
        // The key that came back with the protocol is preferred; if the answer has none, the one
        // in Id is used without its three-letter prefix. DATA and HORA become those of the
        // authorisation.
        m_conexao.executar(
            QStringLiteral(
                "UPDATE CTE_MASTER SET CHAVE = :K, XML = :X, PROTOCOLO = :P, SITUACAO = '2', DATA = "
                "CURRENT_DATE, HORA = CURRENT_TIME WHERE CODIGO = :C"),
            {{QStringLiteral(":K"), doc.procCTe.chCTe.isEmpty() ? doc.infCTe.Id.mid(3) : doc.procCTe.chCTe},
             {QStringLiteral(":X"), item.XMLOriginal()},
             {QStringLiteral(":P"), doc.procCTe.nProt},
             {QStringLiteral(":C"), codigo}});
        t.commit();
    }
    // The file is written after the commit, so a disk error cannot undo the authorisation recorded
    // in the database.
    item.GravarXML();
    return {Transmissao::Resultado::Autorizado,
            QStringLiteral("CT-e OS autorizado: protocolo %1").arg(doc.procCTe.nProt)};
}

// Sends the cancellation event and then queries the CT-e, and sets '3' only when both agree.
// Returns the XML of the processed event.
QString CTesOS::cancelar(TdmCTe& dm, int codigo, const QString& justificativa) {
    const std::optional<CTeOS> os = ler(codigo);
    if (!os || os->situacao != situacaoOS::Transmitida)
        throw Erro(QStringLiteral("Só um CT-e OS transmitido pode ser cancelado."));
    // The trimmed text is counted: 14 characters are refused and 15 pass.
    if (justificativa.trimmed().size() < 15)
        throw Erro(QStringLiteral("Justificativa de cancelamento deve ter mais de 15 caracteres!"));
    QString chave;
    for (const QChar c : os->chave)
        if (c.isDigit())
            chave += c;
    ModeloOS modelo(dm);
    TOrtaCTe& cte = dm.OrtaCTe();
    Consulta nfe(m_conexao, QStringLiteral("SELECT PATHCAN_NFE FROM VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    nfe.bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    // A blank or missing path leaves the component's current event folder in force.
    if (nfe.proximo() && !nfe.texto(QStringLiteral("PATHCAN_NFE")).trimmed().isEmpty())
        cte.Configuracoes().Arquivos().PathEvento = nfe.texto(QStringLiteral("PATHCAN_NFE")).trimmed();
    cte.Configuracoes().Arquivos().SalvarEvento = true; // the processed event is kept
    // Events and documents from earlier actions are still held by the component; without clearing
    // them, Evento[0] below might not be the event added here.
    cte.EventoCTe().Evento.Clear();
    cte.Conhecimentos().Clear();
    TInfEventoCollectionItem& ev = cte.EventoCTe().Evento.New();
    ev.InfEvento.nSeqEvento = 1;
    ev.InfEvento.chCTe = chave;
    // In an access key two digits of state and four of year and month come first, so the issuer's
    // CNPJ is the 14 digits from index 6.
    ev.InfEvento.CNPJ = chave.mid(6, 14);
    ev.InfEvento.dhEvento = QDateTime::currentDateTime();
    ev.InfEvento.tpEvento = TOrtaTipoEvento::teCancelamento;
    ev.InfEvento.detEvento.xJust = justificativa;
    ev.InfEvento.detEvento.nProt = os->protocolo;
    const bool registrado = cte.EnviarEvento(1);
    const TRetInfEvento& ret = cte.EventoCTe().Evento[0].RetInfEvento;
    // Copied out before the query below, so the returned XML does not depend on what the component
    // does next.
    const QString processado = ret.XML;
    if (!registrado)
        throw Erro(QStringLiteral("Cancelamento não foi realizado! %1 - %2").arg(ret.cStat).arg(ret.xMotivo));
    // The authority's own word on the CT-e decides.
    cte.Conhecimentos().Clear();
    TCTeConsulta& consulta = *cte.WebServices().Consulta;
    // Reset so that a 101 from an earlier query cannot pass for this one. With an answer other
    // than 101 the row stays '2' and the user gets an error, even though the event was registered.
    consulta.cStat = 0;
    cte.Consultar(os->chave);
    if (consulta.cStat != 101)
        throw Erro(QStringLiteral("Cancelamento não foi realizado!"));
    Transacao t(m_conexao);
    m_conexao.executar(QStringLiteral("UPDATE CTE_MASTER SET SITUACAO = '3' WHERE CODIGO = :C"),
                       {{QStringLiteral(":C"), codigo}});
    t.commit();
    return processado;
}

// Voids a range with the authority first and then records it locally, so a refusal leaves the
// table unchanged. Returns the path of the printout.
QString CTesOS::inutilizar(TdmCTe& dm, int ano, int serie, int inicial, int final,
                           const QString& justificativa) {
    const QString just = justificativa.trimmed();
    if (just.size() < 15)
        throw Erro(QStringLiteral("Justificativa de Inutilização deve ter mais de 15 caracteres!"));
    // A single number is voided by giving it as both first and last.
    if (inicial <= 0 || final < inicial)
        throw Erro(QStringLiteral("Numeração inicial e final inválidas!"));
    ModeloOS modelo(dm);
    TOrtaCTe& cte = dm.OrtaCTe();
    const QString cnpj = semPontos(Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("CNPJ")));
    if (!cte.Inutilizar(cnpj, just, ano, serie, inicial, final))
        throw Erro(QStringLiteral("A inutilização não foi registrada: %1")
                       .arg(cte.WebServices().Inutilizacao->xMotivo));
    // A voided number is never issued again: each gets its "5" row in the series.
    emTransacao(m_conexao, [&] {
        // Say 10 to 12 are voided: 10 is a CT-e OS and its row becomes '5', 11 belongs to a row of
        // another model and is left alone, 12 has no row and gets a new one. All of it runs in one
        // transaction.
        for (int n = inicial; n <= final; ++n) {
            const Parametros chave{{QStringLiteral(":N"), n},
                                   {QStringLiteral(":S"), serie},
                                   {QStringLiteral(":E"), m_sessao.empresa}};
            if (m_conexao.executar(
                    QStringLiteral("UPDATE CTE_MASTER SET SITUACAO = '5' WHERE NUMERO = :N AND "
                                   "SERIE = :S AND FKEMPRESA = :E AND MODELO = 67"),
                    chave) > 0)
                continue;
            // MODELO is deliberately absent here: a number held by any model in this series is
            // taken, and inserting it again would clash.
            Consulta existe(m_conexao,
                            QStringLiteral("SELECT FIRST 1 1 FROM CTE_MASTER WHERE NUMERO = :N AND "
                                           "SERIE = :S AND FKEMPRESA = :E"));
            existe.bind(chave).executar();
            if (existe.proximo())
                continue;
            // The key is drawn only when a row really has to be inserted. The copy keeps :N, :S
            // and :E and adds :C.
            Parametros p = chave;
            p.emplace_back(QStringLiteral(":C"),
                           proximaChave(m_conexao, QStringLiteral("CTE_MASTER"), QStringLiteral("CODIGO")));
            m_conexao.executar(
                QStringLiteral(
                    "INSERT INTO CTE_MASTER (CODIGO, NUMERO, CHAVE, SERIE, DATA, HORA, FKEMPRESA, SITUACAO, "
                    "DOCUMENTO, TOTAL, RECEBIDO, VPIS, VCOFINS, VINSS, VIR, VCLSS, VTOTTIRB, MODELO, "
                    "TIPOSERVICO, RESPSEG, FINALIDADE) VALUES (:C, :N, 'CHAVE NÃO GERADA', :S, CURRENT_DATE, "
                    "CURRENT_TIME, :E, '5', 'N', 0, 0, 0, 0, 0, 0, 0, 0, 67, 5, 5, 0)"),
                p);
        }
    });
    // The voiding's own printout (the events of earlier actions are not printed here).
    const TCTeInutilizacao& w = *cte.WebServices().Inutilizacao;
    // Filled from what the service object holds after the request, not from the arguments, so the
    // printout shows what was sent.
    TinutCTe inut;
    inut.tpAmb = w.TpAmb;
    inut.cUF = w.cUF;
    inut.ano = w.Ano;
    inut.CNPJ = w.CNPJ;
    inut.modelo = w.Modelo;
    inut.serie = w.Serie;
    inut.nCTIni = w.NumeroInicial;
    inut.nCTFin = w.NumeroFinal;
    inut.xJust = w.Justificativa();
    inut.ID = w.ID;
    TRetInutCTe ret;
    // LerXml reads the text held in Arquivo, so this must be assigned before it.
    ret.Arquivo = w.XML_ProcInutCTe;
    ret.LerXml();
    dm.DACTE().ImprimirINUTILIZACAOPDF(inut, ret);
    return dm.DACTE().ArquivoPDF;
}

// Asks the authority about the stored document and repairs the row if it turns out to be
// authorised. SITUACAO is not tested, so a row that transmitir marked '4' can become '2' here. The
// status and its text are returned in either case, for the caller to show.
std::pair<int, QString> CTesOS::recuperar(TdmCTe& dm, int codigo) {
    Consulta m(m_conexao,
               QStringLiteral("SELECT XML FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E AND "
                              "MODELO = 67"));
    m.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), m_sessao.empresa).executar();
    if (!m.proximo())
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    ModeloOS modelo(dm);
    TOrtaCTe& cte = dm.OrtaCTe();
    cte.Conhecimentos().Clear();
    // The query below takes no key and works on the loaded document, so the stored XML has to be
    // readable first.
    if (!cte.Conhecimentos().LoadFromString(m.texto(QStringLiteral("XML"))))
        throw Erro(QStringLiteral("O XML guardado deste CT-e não pôde ser lido."));
    TCTeConsulta& consulta = *cte.WebServices().Consulta;
    consulta.cStat = 0;
    cte.Consultar();
    // With another status the row, the XML file and the PDF are left as they were.
    if (consulta.cStat == 100) {
        Conhecimento& item = cte.Conhecimentos()[0];
        const TCTe& doc = item.CTe();
        Transacao t(m_conexao);
        m_conexao.executar(
            QStringLiteral(
                "UPDATE CTE_MASTER SET CHAVE = :K, XML = :X, PROTOCOLO = :P, SITUACAO = '2', DATA = "
                "CURRENT_DATE, HORA = CURRENT_TIME WHERE CODIGO = :C"),
            {{QStringLiteral(":K"), doc.infCTe.Id.mid(3)},
             {QStringLiteral(":X"), item.XMLOriginal()},
             {QStringLiteral(":P"), doc.procCTe.nProt},
             {QStringLiteral(":C"), codigo}});
        t.commit();
        item.GravarXML();
        cte.Conhecimentos().ImprimirPDF();
    }
    return {consulta.cStat, consulta.XMotivo};
}

// The sending is done by CTesRodoviarios; this adds the state check and holds the OS model for the
// length of that call.
int CTesOS::enviarCartaCorrecao(TdmCTe& dm, int codigo, const QList<CTesRodoviarios::Correcao>& correcoes) {
    if (situacao(codigo) != situacaoOS::Transmitida)
        throw Erro(QStringLiteral("Só um CT-e OS transmitido recebe carta de correção."));
    ModeloOS modelo(dm);
    return CTesRodoviarios(m_conexao, m_sessao)
        .enviarCartaCorrecao(dm, codigo, correcoes, CTesRodoviarios::Tipo::OutrosServicos);
}

// Makes the PDF anew from the stored XML and returns its path, and also writes the XML file.
// Unlike imprimir, it accepts cancelled documents, which are printed with the cancelled mark.
QString CTesOS::pdfDACTE(TdmCTe& dm, int codigo) {
    const QString s = situacao(codigo);
    if (s != situacaoOS::Transmitida && s != situacaoOS::Cancelada)
        throw Erro(QStringLiteral("Só um CT-e OS transmitido ou cancelado tem DACTE."));
    // CODIGO alone is enough because situacao has just checked company and model, and has thrown
    // if the row was missing.
    Consulta m(m_conexao, QStringLiteral("SELECT XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    ModeloOS modelo(dm);
    TOrtaCTe& cte = dm.OrtaCTe();
    cte.Conhecimentos().Clear();
    if (!cte.Conhecimentos().LoadFromString(m.texto(QStringLiteral("XML"))))
        throw Erro(QStringLiteral("O XML guardado deste CT-e não pôde ser lido."));
    cte.Conhecimentos()[0].GravarXML();
    // The mark belongs to the shared component, so it is set just for this printout and cleared
    // right after it.
    dm.DACTE().Cancelada = s == situacaoOS::Cancelada;
    cte.Conhecimentos().ImprimirPDF();
    dm.DACTE().Cancelada = false;
    return dm.DACTE().ArquivoPDF;
}

// Sends the DACTE to the component's print action instead of making a file for the caller, and
// takes transmitted documents only.
void CTesOS::imprimir(TdmCTe& dm, int codigo) {
    if (situacao(codigo) != situacaoOS::Transmitida)
        throw Erro(QStringLiteral("Só um CT-e OS transmitido tem DACTE para imprimir."));
    Consulta m(m_conexao, QStringLiteral("SELECT XML FROM CTE_MASTER WHERE CODIGO = :C"));
    m.bind(QStringLiteral(":C"), codigo).executar();
    m.proximo();
    ModeloOS modelo(dm);
    TOrtaCTe& cte = dm.OrtaCTe();
    cte.Conhecimentos().Clear();
    if (!cte.Conhecimentos().LoadFromString(m.texto(QStringLiteral("XML"))))
        throw Erro(QStringLiteral("O XML guardado deste CT-e não pôde ser lido."));
    cte.Conhecimentos().Imprimir();
}

// Queues a message with the DACTE attached. The number must have 11 digits once blanks,
// parentheses and hyphens are gone; a leading '+' is not removed and gets it refused.
void CTesOS::enfileirarWhatsApp(TdmCTe& dm, int codigo, const QString& celular) {
    const QString numero = semPontos(celular);
    if (numero.size() != 11 ||
        !std::all_of(numero.cbegin(), numero.cend(), [](QChar c) { return c.isDigit(); }))
        throw Erro(QStringLiteral("Numero de Celular Inválido!"));
    // Comes before the message is built: if the state does not allow a DACTE this throws and
    // nothing is queued. It also proves the CT-e exists, so os can be dereferenced below.
    const QString pdf = pdfDACTE(dm, codigo);
    const std::optional<CTeOS> os = ler(codigo);
    MensagemZap z;
    z.anexo = pdf;
    z.fone = numero;
    z.origem = QStringLiteral("CTE");
    z.empresa = Empresas(m_conexao).campo(m_sessao.empresa, QStringLiteral("RAZAO"));
    z.mensagem =
        QStringLiteral("Conforme solicitado, segue DACTE do CTe Número:") + QString::number(os->numero);
    InsereMensagemZap(m_conexao, z, QDateTime::currentDateTime());
}

// The query has no company condition, so the list does not depend on the session.
Lista CTesOS::tomadores() {
    Consulta c(m_conexao, QStringLiteral("SELECT CODIGO, RAZAO FROM TOMADOR ORDER BY RAZAO"));
    c.executar();
    Lista r;
    while (c.proximo())
        r << ItemLista{int(c.inteiro(QStringLiteral("CODIGO"))), c.texto(QStringLiteral("RAZAO")).trimmed()};
    return r;
}

// This list and the two below come from EmissaoCTe, so the CT-e OS offers the same choices as that
// class gives its other callers.
Lista CTesOS::transportadoras() {
    return EmissaoCTe(m_conexao, m_sessao).transportadoras();
}

Lista CTesOS::cfops() {
    return EmissaoCTe(m_conexao, m_sessao).cfops();
}

Lista CTesOS::cidades() {
    return EmissaoCTe(m_conexao, m_sessao).cidades();
}

} // namespace ortaga::cte_docs
