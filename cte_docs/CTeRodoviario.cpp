/*
 * Turns one road CT-e stored in the database into the CT-e component's model, in two separate
 * halves. lerCTeRodoviario runs the queries and gathers the master row, parties, vehicles,
 * documents, insurers, company and settings in a plain CTeRodoviario; preencherCTeRodoviario then
 * copies that structure into TCTe without touching the database. A lookup that finds nothing
 * leaves its field empty or unset, and the filling decides whether that is skipped or raised as
 * Erro. The filling steps run in a fixed order, because the parties step overrides the taker's IE
 * indicator that the identification step took from the settings.
 */
#include "CTeRodoviario.h"

#include "CTeDocsInterno.h"
#include "Cadastros.h"
#include "Cfop.h"
#include "Erro.h"
#include "OrtaCTeClasses.h"

#include <QVariantMap>

namespace ortaga::cte_docs {

using namespace fiscal;
using namespace fiscal::cte;

namespace {

// A document number without its punctuation (letters kept: the CNPJ may hold them).
QString alfanumerico(const QString& s) {
    // Separators go and letters become capitals, so "12.abc/3-4" gives "12ABC34". A word such as
    // "Isento" also survives, as "ISENTO"; callers that must not send it test for it first.
    QString r;
    for (const QChar c : s)
        if (c.isLetterOrNumber())
            r += c.toUpper();
    return r;
}

// NULL and text that is not a whole number both come back as no value, which keeps them apart from
// 0, a real code in the columns read this way.
std::optional<int> inteiroOpcional(const Consulta& c, const QString& coluna) {
    if (c.nulo(coluna))
        return std::nullopt;
    bool ok = false;
    const int n = c.texto(coluna).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Whole kilograms, halves to the even number.
int quilos(Currency v) {
    // Works on the scaled integer, so no floating point enters the rounding. 2,5 has whole part 2
    // (even) and stays 2; 3,5 has 3 (odd) and becomes 4; 2,6 passes the half and becomes 3.
    const std::int64_t raw = v.raw();
    std::int64_t inteiros = raw / Currency::Scale;
    // C++ division truncates towards zero and the remainder takes the sign of the dividend: -3,5
    // splits into -3 and -0,5. Hence the mirrored branch on -resto, and the oddness test against 0
    // instead of 1, since -3 % 2 is -1. The result is -4.
    const std::int64_t resto = raw % Currency::Scale;
    const std::int64_t metade = Currency::Scale / 2;
    if (resto > metade || (resto == metade && inteiros % 2 != 0))
        ++inteiros;
    else if (-resto > metade || (-resto == metade && inteiros % 2 != 0))
        --inteiros;
    return static_cast<int>(inteiros);
}

// Serves both party tables, so the columns read here must exist in each. CONTRIBUINTE is the
// exception: the && stops before reading it for the receiver, whose flag stays false and whose IE
// text is judged in preencherPartesCTe instead.
ParteCTe parte(const Consulta& c, bool remetente) {
    ParteCTe p;
    auto t = [&](const char* col) { return c.texto(QLatin1String(col)).trimmed(); };
    p.cnpj = t("CNPJ");
    p.ie = t("IE");
    p.nome = t("NOME");
    p.endereco = t("ENDERECO");
    p.numero = t("NUMERO");
    p.bairro = t("BAIRRO");
    p.cidade = t("CIDADE");
    p.uf = t("UF");
    p.cep = t("CEP");
    p.idCidade = inteiro(t("ID_CIDADE"));
    p.contribuinte = remetente && t("CONTRIBUINTE") == QLatin1String("S");
    return p;
}

// Reads tractors and trailers alike, from two tables with the same column names. Type and body
// stay optional because 0 is a valid code for both and must not be confused with a field left
// blank.
VeiculoCTe veiculo(const Consulta& c) {
    VeiculoCTe v;
    v.placa = c.texto(QStringLiteral("PLACA")).trimmed();
    v.uf = c.texto(QStringLiteral("UF")).trimmed();
    v.renavam = c.texto(QStringLiteral("RENAVAM")).trimmed();
    v.rntc = c.texto(QStringLiteral("RNTC")).trimmed();
    v.tara = c.moeda(QStringLiteral("TARA"));
    v.peso = c.moeda(QStringLiteral("PESO"));
    v.tipo = inteiroOpcional(c, QStringLiteral("TIPO"));
    v.carroceria = inteiroOpcional(c, QStringLiteral("CARROCERIA"));
    return v;
}

void endereco(TEndereco& e, const ParteCTe& p) {
    e.xLgr = p.endereco;
    e.nro = p.numero;
    e.xBairro = p.bairro;
    e.cMun = p.idCidade;
    e.xMun = p.cidade;
    // The model holds the CEP as a number, so the punctuation must go before the conversion, and a
    // leading zero is not kept: "01234-567" becomes 1234567.
    e.CEP = inteiro(digitos(p.cep));
    e.UF = p.uf;
    // The country is fixed, so sender and receiver are both written as Brazilian whatever their
    // registration holds.
    e.cPais = 1058;
    e.xPais = QStringLiteral("Brasil");
}

} // namespace

// Reads the whole CT-e in one call, so the filling needs no connection. The company is part of the
// master query: a code that belongs to another company raises the same Erro as one that does not
// exist.
CTeRodoviario lerCTeRodoviario(Conexao& conexao, const Sessao& sessao, int codigo) {
    CTeRodoviario d;
    Consulta m(conexao, QStringLiteral("SELECT * FROM CTE_MASTER WHERE CODIGO = :C AND FKEMPRESA = :E"));
    m.bind(QStringLiteral(":C"), codigo).bind(QStringLiteral(":E"), sessao.empresa).executar();
    if (!m.proximo())
        throw Erro(QStringLiteral("CT-e não encontrado!"));
    auto t = [&](const char* col) { return m.texto(QLatin1String(col)).trimmed(); };
    auto mo = [&](const char* col) { return m.moeda(QLatin1String(col)); };
    d.codigo = codigo;
    d.numero = inteiro(t("NUMERO"));
    d.serie = inteiro(t("SERIE"));
    d.cfop = inteiro(t("CFOP"));
    d.finalidade = inteiro(t("FINALIDADE"));
    d.documento = t("DOCUMENTO");
    d.dataEntrega = m.valor(QStringLiteral("DATA_ENTREGA")).toDate();
    d.tomador = t("TOMADOR");
    d.metragem = t("METRAGEM");
    d.obsFisco = t("OBS_FISCO");
    d.obsContribuinte = t("OBS_CONTRIBUINTE");
    d.chaveReferenciada = t("CHAVE_REFERENCIADA");
    d.codMunIni = inteiro(t("CODMUNINI"));
    d.codMunFim = inteiro(t("CODMUNFIM"));
    d.ufIni = t("UFINI");
    d.ufFim = t("UFFIM");
    d.qtd = mo("QTD");
    d.valorServico = mo("VALOR_SERVICO");
    d.valorCarga = mo("VALOR_CARGA");
    d.aliquotaIcms = mo("ALIQUOTA_ICMS");
    d.baseIcms = mo("BASE_ICMS");
    d.valorIcms = mo("VALOR_ICMS");
    d.outrosTributos = mo("OUTROS_TRIBUTOS");
    // NULL means no other amount was typed, and the filling then falls back to the service value.
    // A stored 0 is kept as 0 and makes the freight one still to be paid.
    if (!m.nulo(QStringLiteral("RECEBIDO")))
        d.recebido = mo("RECEBIDO");
    d.cst = t("CST_ICMS");
    // These keys serve only the lookups below and are not kept in the result.
    const int remetente = inteiro(t("FK_REMETENTE"));
    const int destinatario = inteiro(t("FK_DESTINATARIO"));
    const QString placa = t("FK_VEICULO");
    const QVariant transportador = m.valor(QStringLiteral("FKTRANSPORTADOR"));

    if (d.cfop > 0)
        d.natOp = textoCampo(Cfops(conexao, sessao).ler(d.cfop), QStringLiteral("DESCRICAO"));
    // Each pair carries the address of the field to fill, so one query body serves origin and
    // destination. A city that is not found leaves its name empty and its code in place.
    for (auto [cod, nome] : {std::pair{d.codMunIni, &d.munIni}, std::pair{d.codMunFim, &d.munFim}}) {
        Consulta c(conexao, QStringLiteral("SELECT DESCRICAO FROM CIDADE WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), cod).executar();
        if (c.proximo())
            *nome = c.texto(QStringLiteral("DESCRICAO")).trimmed();
    }
    // A table name cannot be a bound parameter, so it is put into the SQL from the two literals
    // here; only the code is bound. Comparing the destination's address with that of d.remetente
    // tells parte() which of the two tables it is reading.
    for (const auto& [tabela, cod, destino] :
         {std::tuple{"CTE_REMETENTE", remetente, &d.remetente},
          std::tuple{"CTE_DESTINATARIO", destinatario, &d.destinatario}}) {
        Consulta c(conexao, QStringLiteral("SELECT * FROM %1 WHERE CODIGO = :C").arg(QLatin1String(tabela)));
        c.bind(QStringLiteral(":C"), cod).executar();
        if (c.proximo())
            *destino = parte(c, destino == &d.remetente);
    }
    // The plate links the vehicles: it finds the tractor and, through PLACA_CAVALO, the trailers
    // attached to it. Their order by CODIGO matters, as the filling numbers them in sequence.
    if (!placa.isEmpty()) {
        Consulta c(conexao, QStringLiteral("SELECT * FROM VEICULOS_CAVALO WHERE PLACA = :P"));
        c.bind(QStringLiteral(":P"), placa).executar();
        if (c.proximo())
            d.cavalo = veiculo(c);
        Consulta r(conexao,
                   QStringLiteral("SELECT * FROM VEICULOS_REBOQUE WHERE PLACA_CAVALO = :P ORDER BY CODIGO"));
        r.bind(QStringLiteral(":P"), placa).executar();
        while (r.proximo())
            d.reboques << veiculo(r);
    }
    if (!transportador.isNull()) {
        const QVariantMap transp = pessoas::CadastroTransportadoras(conexao, sessao).ler(transportador);
        if (!transp.isEmpty())
            d.motorista = std::pair{textoCampo(transp, QStringLiteral("NOME")),
                                    textoCampo(transp, QStringLiteral("CNPJ"))};
    }
    // The order decides content as well as layout: the description of the first document becomes
    // the predominant product of the cargo.
    Consulta det(conexao,
                 QStringLiteral("SELECT * FROM CTE_DETALHE WHERE FK_CTE_MASTER = :C ORDER BY CODIGO"));
    det.bind(QStringLiteral(":C"), codigo).executar();
    while (det.proximo())
        d.documentos << DocumentoCTe{det.valor(QStringLiteral("NUMERO")).toLongLong(),
                                     det.texto(QStringLiteral("DESCRICAO")).trimmed(),
                                     det.texto(QStringLiteral("CHAVE")).trimmed(),
                                     det.moeda(QStringLiteral("TOTAL"))};
    Consulta seg(conexao, QStringLiteral("SELECT * FROM CTE_SEGURADORA WHERE FK_CTE = :C ORDER BY CODIGO"));
    seg.bind(QStringLiteral(":C"), codigo).executar();
    while (seg.proximo())
        d.seguros << SeguroCTe{
            seg.texto(QStringLiteral("RESPONSAVEL")).trimmed(), seg.texto(QStringLiteral("NOME")).trimmed(),
            seg.texto(QStringLiteral("APOLICE")).trimmed(), seg.texto(QStringLiteral("AVERBACAO")).trimmed(),
            seg.moeda(QStringLiteral("VALOR_SEGURADO"))};

    Consulta e(conexao, QStringLiteral("SELECT * FROM EMPRESA WHERE CODIGO = :E"));
    e.bind(QStringLiteral(":E"), sessao.empresa).executar();
    // Set from the company row but used only after the settings are read; it stays false when no
    // company row is found.
    bool respTec = false;
    if (e.proximo()) {
        auto te = [&](const char* col) { return e.texto(QLatin1String(col)).trimmed(); };
        EmitenteCTe& x = d.emitente;
        x.cnpj = te("CNPJ");
        x.ie = te("IE");
        x.razao = te("RAZAO");
        x.fantasia = te("FANTASIA");
        x.endereco = te("ENDERECO");
        x.numero = te("NUMERO");
        x.complemento = te("COMPLEMENTO");
        x.bairro = te("BAIRRO");
        x.cidade = te("CIDADE");
        x.uf = te("UF");
        x.cep = te("CEP");
        x.fone = te("FONE");
        x.idCidade = inteiro(te("ID_CIDADE"));
        x.idUf = inteiro(te("ID_UF"));
        x.crt = inteiro(te("CRT"));
        respTec = te("RESPONSAVEL_TECNICO") == QLatin1String("S");
    }
    Consulta p(conexao, QStringLiteral("SELECT AMBIENTE, TIPO_CONTRIBUINTE_CTE, CTE_PIS, CTE_COFINS FROM "
                                       "VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), sessao.empresa).executar();
    if (p.proximo()) {
        d.ambiente = inteiroOpcional(p, QStringLiteral("AMBIENTE")).value_or(0);
        // Kept optional so that a blank setting leaves the taker's IE indicator alone instead of
        // being taken for code 0.
        d.tipoContribuinte = inteiroOpcional(p, QStringLiteral("TIPO_CONTRIBUINTE_CTE"));
        d.pis = p.moeda(QStringLiteral("CTE_PIS"));
        d.cofins = p.moeda(QStringLiteral("CTE_COFINS"));
    }
    // The technical contact is read only for companies flagged "S". The fields are stored as they
    // come, without trimming; preencherRodoCTe cleans them when it writes them.
    if (respTec) {
        Consulta g(conexao, QStringLiteral("SELECT FIRST 1 CNPJ, CONTATO, EMAIL_SUPORTE, FONE1 FROM CONFIG"));
        g.executar();
        if (g.proximo())
            d.respTec =
                RespTecCTe{g.texto(QStringLiteral("CNPJ")), g.texto(QStringLiteral("CONTATO")),
                           g.texto(QStringLiteral("EMAIL_SUPORTE")), g.texto(QStringLiteral("FONE1"))};
    }
    return d;
}

// Accepts either the unit's code or one of its usual spellings. The text is trimmed and put in
// capitals before the lookup, so " ton " finds "TON" and gives 2; a new key must therefore be
// written in capitals. Results run from 0 to 4 and also index the measure names in
// preencherCargaCTe, so a new unit needs an entry there too. Unknown or empty text gives no value.
std::optional<int> unidadeCarga(const QString& metragem) {
    static const QHash<QString, int> unidades{
        {QStringLiteral("0"), 0},       {QStringLiteral("M3"), 0},    {QStringLiteral("M³"), 0},
        {QStringLiteral("1"), 1},       {QStringLiteral("KG"), 1},    {QStringLiteral("2"), 2},
        {QStringLiteral("T"), 2},       {QStringLiteral("TON"), 2},   {QStringLiteral("3"), 3},
        {QStringLiteral("UN"), 3},      {QStringLiteral("UND"), 3},   {QStringLiteral("UNID"), 3},
        {QStringLiteral("UNIDADE"), 3}, {QStringLiteral("PC"), 3},    {QStringLiteral("CX"), 3},
        {QStringLiteral("4"), 4},       {QStringLiteral("L"), 4},     {QStringLiteral("LT"), 4},
        {QStringLiteral("LITRO"), 4},   {QStringLiteral("LITROS"), 4}};
    const auto it = unidades.constFind(metragem.trimmed().toUpper());
    return it == unidades.cend() ? std::nullopt : std::optional<int>(*it);
}

namespace {

void preencherIdeCTe(TCTe& cte, const CTeRodoviario& d, const QDateTime& agora, int codigoNumerico) {
    const EmitenteCTe& em = d.emitente;
    TIde& ide = cte.ide;
    ide.cUF = em.idUf;
    ide.CFOP = d.cfop;
    ide.natOp = d.natOp.left(50);
    const Currency recebido = d.recebido.value_or(d.valorServico);
    // With a service of 100 and nothing typed as received, the amount is 100 and the freight
    // counts as paid; with 0 typed it counts as payable.
    ide.forPag = recebido > Currency() ? TpcteFormaPagamento::fpPago : TpcteFormaPagamento::fpAPagar;
    ide.indGlobalizado = TIndicador::tiNao;
    // 57 is the cargo CT-e; the CT-e OS has model 67.
    ide.modelo = 57;
    ide.serie = d.serie;
    ide.nCT = d.numero;
    ide.cCT = codigoNumerico;
    ide.dhEmi = agora;
    ide.tpImp = TOrtaTipoImpressao::tiRetrato;
    ide.tpEmis = TOrtaTipoEmissao::teNormal;
    // The settings number the environment from 0, while the layout uses 1 for production and 2 for
    // homologation, so the value is mapped and not cast. Any other number leaves the component's
    // environment as it was.
    if (d.ambiente == 0)
        ide.tpAmb = TOrtaTipoAmbiente::taProducao;
    else if (d.ambiente == 1)
        ide.tpAmb = TOrtaTipoAmbiente::taHomologacao;
    if (d.finalidade == 0)
        ide.tpCTe = TpcteTipoCTe::tcNormal;
    else if (d.finalidade == 1)
        ide.tpCTe = TpcteTipoCTe::tcComplemento;
    ide.procEmi = TOrtaProcessoEmissao::peAplicativoContribuinte;
    // The range is checked before the cast so that no value outside the enumeration gets in. This
    // is only the default: preencherPartesCTe replaces it when the sender or the receiver takes
    // the service and was found.
    if (d.tipoContribuinte && *d.tipoContribuinte >= 0 && *d.tipoContribuinte <= 2)
        ide.indIEToma = TindIEDest(*d.tipoContribuinte);
    ide.verProc = QStringLiteral("4.0");
    ide.cMunEnv = em.idCidade;
    ide.xMunEnv = em.cidade;
    ide.UFEnv = em.uf;
    ide.modal = TModal::mdRodoviario;
    ide.tpServ = TpcteTipoServico::tsNormal;
    ide.cMunIni = d.codMunIni;
    ide.xMunIni = d.munIni;
    ide.UFIni = d.ufIni;
    ide.cMunFim = d.codMunFim;
    ide.xMunFim = d.munFim;
    ide.UFFim = d.ufFim;
    ide.retira = TpcteRetira::rtSim;
    ide.xDetRetira.clear();
    // The stored codes are not those of the layout: here "1" is the receiver, which the layout
    // numbers 3. Casting the stored digit would name the wrong party.
    if (d.tomador == QLatin1String("0"))
        ide.toma03.Toma = TpcteTomador::tmRemetente;
    else if (d.tomador == QLatin1String("1"))
        ide.toma03.Toma = TpcteTomador::tmDestinatario;

    if (!d.obsFisco.isEmpty()) {
        TObsContCollectionItem& o = cte.compl_.ObsFisco.New();
        o.xCampo = QStringLiteral("Fisco");
        o.xTexto = d.obsFisco;
    }
    if (!d.obsContribuinte.isEmpty())
        cte.compl_.xObs = d.obsContribuinte;
    // Needs the city names set above. The cut is by characters: "São José do Rio Preto" becomes
    // "São José do Rio".
    cte.compl_.fluxo.xOrig = ide.xMunIni.left(15);
    cte.compl_.fluxo.xDest = ide.xMunFim.left(15);
}

// CNPJ and IE keep their letters while CEP and telephone are reduced to digits. A tax regime
// outside 1 to 4 is left unset rather than cast to a value the enumeration does not have.
void preencherEmitenteCTe(TCTe& cte, const EmitenteCTe& em) {
    TEmit& e = cte.emit_;
    e.CNPJ = alfanumerico(em.cnpj);
    e.IE = alfanumerico(em.ie);
    e.xNome = em.razao;
    e.xFant = em.fantasia;
    e.enderEmit.xLgr = em.endereco;
    e.enderEmit.nro = em.numero;
    e.enderEmit.xCpl = em.complemento;
    e.enderEmit.xBairro = em.bairro;
    e.enderEmit.cMun = em.idCidade;
    e.enderEmit.xMun = em.cidade;
    e.enderEmit.CEP = inteiro(digitos(em.cep));
    e.enderEmit.UF = em.uf;
    e.enderEmit.fone = digitos(em.fone); // the layout takes digits only
    // The regime is required from layout 4.00 on.
    if (em.crt >= 1 && em.crt <= 4)
        e.CRT = TCRT(em.crt);
}

// The sender and the receiver; the taker's IE indicator follows the one that takes the service.
void preencherPartesCTe(TCTe& cte, const CTeRodoviario& d) {
    TIde& ide = cte.ide;
    if (d.remetente) {
        const ParteCTe& r = *d.remetente;
        cte.rem.CNPJCPF = alfanumerico(r.cnpj);
        // The sender's IE is sent only when the registration flags a contributor; for others a
        // stored IE is left out, which agrees with the non-contributor indicator set below.
        if (r.contribuinte)
            cte.rem.IE = alfanumerico(r.ie);
        if (d.tomador == QLatin1String("0"))
            ide.indIEToma = r.contribuinte ? TindIEDest::inContribuinte : TindIEDest::inNaoContribuinte;
        cte.rem.xNome = r.nome;
        cte.rem.xFant = r.nome;
        endereco(cte.rem.enderReme, r);
    }
    if (d.destinatario) {
        const ParteCTe& r = *d.destinatario;
        // The receiver has no contributor flag, so the IE itself decides: empty or "isento" in any
        // capitalisation means no IE in the document and, if the receiver takes the service, a
        // non-contributor taker.
        const bool semIE = r.ie.isEmpty() || r.ie.toUpper() == QLatin1String("ISENTO");
        if (!semIE)
            cte.dest.IE = alfanumerico(r.ie);
        if (d.tomador == QLatin1String("1"))
            ide.indIEToma = semIE ? TindIEDest::inNaoContribuinte : TindIEDest::inContribuinte;
        cte.dest.CNPJCPF = alfanumerico(r.cnpj);
        cte.dest.xNome = r.nome;
        endereco(cte.dest.enderDest, r);
    }
}

void preencherValoresCTe(TCTe& cte, const CTeRodoviario& d) {
    // The same fallback as in preencherIdeCTe. The two must stay alike, or the form of payment
    // would contradict the amount to receive.
    const Currency recebido = d.recebido.value_or(d.valorServico);
    cte.vPrest.vTPrest = d.valorServico;
    // The amount to receive is the one typed (the service value unless another was typed).
    cte.vPrest.vRec = recebido;
    // A single component carries the whole service value, so the components add up to the total of
    // the service.
    TCompCollectionItem& comp = cte.vPrest.Comp.New();
    // The layout takes at most 15 characters here.
    comp.xNome = QStringLiteral("VALOR SERVICO");
    comp.vComp = d.valorServico;

    TICMS& icms = cte.imp.ICMS;
    // Currency can hold more decimals than the two these tax fields are given.
    const Currency vBC = d.baseIcms.rounded(2), pICMS = d.aliquotaIcms.rounded(2),
                   vICMS = d.valorIcms.rounded(2);
    // SituTrib names the tax group in use and the CST inside that group repeats it, so each branch
    // sets both. The comparison is with two-character text: "0" would not match "00".
    if (d.cst == QLatin1String("00")) {
        icms.SituTrib = TCSTIcms::cst00;
        // Filled by position, so it depends on the members being declared as CST, base, rate and
        // amount; the other groups are filled by name.
        icms.ICMS00 = {TCSTIcms::cst00, vBC, pICMS, vICMS};
    } else if (d.cst == QLatin1String("20")) {
        icms.SituTrib = TCSTIcms::cst20;
        icms.ICMS20.CST = TCSTIcms::cst20;
        icms.ICMS20.vBC = vBC;
        icms.ICMS20.pICMS = pICMS;
        icms.ICMS20.vICMS = vICMS;
    } else if (d.cst == QLatin1String("40") || d.cst == QLatin1String("41") || d.cst == QLatin1String("51")) {
        // Exempt, not taxed and deferred share one group, ICMS45, which takes the CST alone; the
        // stored base, rate and amount are not passed on.
        const TCSTIcms c = d.cst == QLatin1String("40")   ? TCSTIcms::cst40
                           : d.cst == QLatin1String("41") ? TCSTIcms::cst41
                                                          : TCSTIcms::cst51;
        icms.SituTrib = c;
        icms.ICMS45.CST = c;
    } else if (d.cst == QLatin1String("60")) {
        icms.SituTrib = TCSTIcms::cst60;
        icms.ICMS60.CST = TCSTIcms::cst60;
    } else if (d.cst == QLatin1String("90")) {
        icms.SituTrib = TCSTIcms::cst90;
        icms.ICMS90.CST = TCSTIcms::cst90;
        icms.ICMS90.vBC = vBC;
        icms.ICMS90.pICMS = pICMS;
        icms.ICMS90.vICMS = vICMS;
    }
    cte.imp.vTotTrib = d.outrosTributos;
    const Currency cem = Currency::fromInt(100);
    // The rates are percentages. Multiplying before dividing keeps decimals that a small rate
    // divided by 100 could lose in fixed point: 200,00 at 1,65 gives 330,00, then 3,30.
    cte.imp.infTribFed.vPIS = d.valorServico * d.pis / cem;
    cte.imp.infTribFed.vCOFINS = d.valorServico * d.cofins / cem;
}

void preencherCargaCTe(TCTe& cte, const CTeRodoviario& d) {
    TInfCarga& carga = cte.infCTeNorm.infCarga;
    carga.vCarga = d.valorCarga;
    // The predominant product comes from the document with the lowest CODIGO; without documents it
    // is left unset.
    if (!d.documentos.isEmpty())
        carga.proPred = d.documentos.first().descricao;
    const auto unidade = unidadeCarga(d.metragem);
    // Raised when identification, parties and values are already in the model, so after an Erro
    // the caller holds a partly filled document that must not be sent.
    if (!unidade)
        throw Erro(QStringLiteral("Unidade da carga inválida: \"%1\". Use M3, KG, TON, UNIDADE ou LITROS.")
                       .arg(d.metragem));
    // Indexed by the unit's code, in the order of unidadeCarga: "TON" gives 2 and so "PESO BRUTO",
    // as kilograms do. The quantity is not converted; it goes out in the unit chosen.
    static const char* const medidas[] = {"PESO CUBADO", "PESO BRUTO", "PESO BRUTO", "UNIDADES", "LITRAGEM"};
    TInfQCollectionItem& q = carga.infQ.New();
    q.cUnid = TUnidMed(*unidade);
    q.tpMed = QLatin1String(medidas[*unidade]);
    q.qCarga = d.qtd;

    for (const DocumentoCTe& doc : d.documentos) {
        // One flag of the master row rules the whole list: with "S" each document goes out as a
        // declaration with description, number and value, otherwise as an NF-e known by its key
        // alone. The two kinds are not mixed in one CT-e.
        if (d.documento == QLatin1String("S")) {
            TInfOutrosCollectionItem& o = cte.infCTeNorm.infDoc.infOutros.New();
            o.tpDoc = TpcteTipoDocumento::tdDeclaracao;
            o.descOutros = doc.descricao;
            o.nDoc = QString::number(doc.numero);
            o.vDocFisc = doc.total.rounded(2);
        } else {
            cte.infCTeNorm.infDoc.infNFe.New().chave = doc.chave;
        }
    }

    TpcteRspSeg resp = TpcteRspSeg::rsRemetente;
    for (const SeguroCTe& s : d.seguros) {
        // The responsible party is stored as text and compared exactly, capitals and accents
        // included. The accented label uses QStringLiteral because QLatin1String would read its
        // UTF-8 bytes as separate characters.
        if (s.responsavel == QLatin1String("Emitente do CT-e"))
            resp = TpcteRspSeg::rsEmitenteCTe;
        else if (s.responsavel == QStringLiteral("Tomador de Serviço"))
            resp = TpcteRspSeg::rsTomadorServico;
        TSegCollectionItem& g = cte.infCTeNorm.seg.New();
        g.respSeg = resp;
        g.xSeg = s.nome;
        g.nApol = s.apolice;
        g.vCarga = s.valor;
        g.nAver = s.averbacao;
    }
}

void preencherRodoCTe(TCTe& cte, const CTeRodoviario& d) {
    TRodo& rodo = cte.infCTeNorm.rodo;
    // The tractor and its RNTRC are mandatory, and both are checked before any vehicle is added.
    // This also catches a plate that was typed but matched no registered tractor.
    if (!d.cavalo)
        throw Erro(QStringLiteral("Informe a Placa"));
    const VeiculoCTe& cavalo = *d.cavalo;
    // Tested on the digits, so a registration holding only words or dashes counts as missing.
    if (digitos(cavalo.rntc).isEmpty())
        throw Erro(
            QStringLiteral("Informe o RNTRC do veículo %1 no cadastro de veículos!").arg(cavalo.placa));
    rodo.RNTRC = digitos(cavalo.rntc);
    // Writes tractor and trailers by the same rules. Type and body codes are cast only when
    // present and in range; the wheel type applies to the tractor alone, so a trailer's stored
    // type is ignored. Weights go out in whole kilograms: 7.500,50 becomes 7500 and 7.501,50
    // becomes 7502.
    const auto adicionar = [&rodo](const VeiculoCTe& v, const QString& cInt, bool tracao) {
        TVeicCollectionItem& x = rodo.veic.New();
        x.cInt = cInt;
        x.placa = v.placa;
        x.UF = v.uf;
        x.RENAVAM = v.renavam;
        x.tara = quilos(v.tara);
        x.capKG = quilos(v.peso);
        x.capM3 = 0;
        x.tpVeic = tracao ? TpcteTipoVeiculo::tvTracao : TpcteTipoVeiculo::tvReboque;
        if (tracao && v.tipo && *v.tipo >= 0 && *v.tipo <= 6)
            x.tpRod = TTipoRodado(*v.tipo);
        if (v.carroceria && *v.carroceria >= 0 && *v.carroceria <= 5)
            x.tpCar = TTipoCarroceria(*v.carroceria);
    };
    adicionar(cavalo, QStringLiteral("001"), true);
    // The tractor holds "001", so trailers start at "002". The counter rises only when a trailer
    // is added: plates of 7, 0 and 7 characters give "002", a skipped row and "003", with no gap.
    int n = 1;
    for (const VeiculoCTe& r : d.reboques)
        if (r.placa.size() == 7)
            adicionar(r, QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')), false);
    // The pair is the name and document of the transporter's registration; the digits of its CNPJ
    // field are what is written as the driver's CPF.
    if (d.motorista) {
        TMotoCollectionItem& m = rodo.moto.New();
        m.xNome = d.motorista->first;
        m.CPF = digitos(d.motorista->second);
    }
    // A NULL delivery date was read as an invalid QDate, and the forecast is then left out.
    if (d.dataEntrega.isValid())
        rodo.dPrev = d.dataEntrega;
    rodo.lota = TpcteLotacao::ltNao;

    if (d.respTec) {
        cte.infRespTec.CNPJ = alfanumerico(d.respTec->cnpj);
        cte.infRespTec.xContato = d.respTec->contato.trimmed();
        cte.infRespTec.email = d.respTec->email.trimmed();
        cte.infRespTec.fone = digitos(d.respTec->fone);
        cte.infRespTec.hashCSRT.clear();
    }
    // Goes with the complement type set in preencherIdeCTe for the same purpose code: a complement
    // must name the key of the CT-e it completes.
    if (d.finalidade == 1)
        cte.infCteComp.chave = d.chaveReferenciada;
}

} // namespace

// Expects a freshly cleared model: components, documents, insurers, vehicles and drivers are added
// with New(), so filling the same model twice would duplicate them. Identification must come
// before the parties, which refine its taker indicator. Time and numeric code come from the
// caller, so the same arguments give the same document.
void preencherCTeRodoviario(TCTe& cte, const CTeRodoviario& d, const QDateTime& agora, int codigoNumerico) {
    preencherIdeCTe(cte, d, agora, codigoNumerico);
    preencherEmitenteCTe(cte, d.emitente);
    preencherPartesCTe(cte, d);
    preencherValoresCTe(cte, d);
    preencherCargaCTe(cte, d);
    preencherRodoCTe(cte, d);
}

} // namespace ortaga::cte_docs
