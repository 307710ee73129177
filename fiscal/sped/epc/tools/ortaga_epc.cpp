// Writes an EFD Contribuições file of a month without movement, of a sample month with purchase and sale
// documents, or of a period described in a JSON file, for support staff and tests:
//   ortaga_epc --vazio AAAA-MM SAIDA.txt
//   ortaga_epc --amostra SAIDA.txt
//   ortaga_epc ENTRADA.json SAIDA.txt
#include "GeracaoEmLotes.h"
#include "OrtaSPEDJson.h"
#include "OrtaSpedPisCofins.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cstring>

using ortaga::Currency;

using namespace ortaga::fiscal::sped::epc;

namespace json = ortaga::fiscal::sped::json;
using json::Valor;

namespace {

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

using json::ErroEntrada;

// For amounts written in this code only: the result of parse is dereferenced at once, so the text
// must be a valid number.
Currency valor(const char* texto) {
    return *Currency::parse(QLatin1String(texto));
}

// The layout version in force at the start of the period (the published table of layout versions).
TOrtaVersaoLeiauteSPEDContribuicoes versaoDe(const QDate& inicio) {
    struct Vigencia {
        QDate desde;
        TOrtaVersaoLeiauteSPEDContribuicoes versao;
    };
    // Newest first, because the loop returns the first row that has already started. January 2019
    // stops at vlVersao310, December 2018 at vlVersao202, and a start before July 2012 passes
    // every row and gets vlVersao200. A new version goes on top.
    static const Vigencia tabela[] = {
        {QDate(2020, 1, 1), vlVersao320}, // 006
        {QDate(2019, 1, 1), vlVersao310}, // 005
        {QDate(2018, 6, 1), vlVersao202}, // 004
        {QDate(2012, 7, 1), vlVersao201}, // 003
    };
    for (const Vigencia& v : tabela)
        if (inicio >= v.desde)
            return v.versao;
    return vlVersao200;
}

// Sets the period to a whole month; daysInMonth gives the last day, so February 2024 ends on the
// 29th. The year and month must already form a valid date, and the call has to come before
// empresa, which picks the layout version from DT_INI.
void periodo(TOrtaSPEDPisCofins& epc, int ano, int mes) {
    const QDate inicio(ano, mes, 1);
    epc.SetDT_INI(inicio);
    epc.SetDT_FIN(QDate(ano, mes, inicio.daysInMonth()));
}

// The sample shop: a grocery in São Paulo.
void empresa(TOrtaSPEDPisCofins& epc) {
    TRegistro0000* r = epc.Bloco_0()->Registro0000New();
    r->COD_VER = versaoDe(epc.DT_INI());
    r->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
    r->CNPJ = QStringLiteral("11222333000181");
    r->UF = QStringLiteral("SP");
    r->COD_MUN = 3550308;
    r->IND_ATIV = indAtivComercio;
}

// Only the 0000 and the openings of blocks 0 and C are filled, both openings marked as without
// data. The period has to be set beforehand, as empresa reads it.
void mesSemMovimento(TOrtaSPEDPisCofins& epc) {
    empresa(epc);
    epc.Bloco_0()->Registro0001New()->SetIND_MOV(imSemDados);
    epc.Bloco_C()->RegistroC001New()->SetIND_MOV(imSemDados);
}

// Adds a C170 with the sample's common tax setup: the item value is the base of ICMS, PIS and
// COFINS, at 18%, 1.65% and 7.6%. The tax amounts are not worked out here, so the caller sets them
// on the returned register. No argument names the document, so an item must be created after its
// C100 and before the next one.
TRegistroC170* item(TBloco_C* c, const char* num, const char* codigo, const char* descricao, const char* qtd,
                    const char* unid, const char* vlItem, const char* cfop, TOrtaCstPis cst) {
    TRegistroC170* i = c->RegistroC170New();
    i->NUM_ITEM = QLatin1String(num);
    i->COD_ITEM = QLatin1String(codigo);
    // Descriptions hold accented text such as "Feijão", which QLatin1String would garble; the
    // other text fields here are plain ASCII.
    i->DESCR_COMPL = QString::fromUtf8(descricao);
    i->QTD = NumeroExato(qtd);
    i->UNID = QLatin1String(unid);
    i->VL_ITEM = valor(vlItem);
    i->IND_MOV = mfNao;
    i->CST_ICMS = sticmsTributadaIntegralmente;
    i->CFOP = QLatin1String(cfop);
    i->VL_BC_ICMS = i->VL_ITEM;
    i->ALIQ_ICMS = valor("18");
    i->IND_APUR = iaVazio;
    i->CST_IPI = stipiVazio;
    i->CST_PIS = cst;
    // One situation serves both taxes. The cast relies on the two types giving their codes the
    // same numeric values, so they have to change together.
    i->CST_COFINS = static_cast<TOrtaCstCofins>(cst);
    i->VL_BC_PIS = NumeroExato(vlItem);
    i->ALIQ_PIS_PERC = NumeroExato("1.65");
    i->VL_BC_COFINS = NumeroExato(vlItem);
    i->ALIQ_COFINS_PERC = NumeroExato("7.6");
    i->COD_CTA = QStringLiteral("01");
    return i;
}

// Adds a C100 with what the sample documents have in common, including one date for both issue and
// entry or exit. Amounts are left for the caller to set, and items come from the item calls that
// follow.
TRegistroC100* documento(TBloco_C* c, TOrtaIndTipoOper oper, TOrtaEmitente emitente, const char* part,
                         const char* mod, TOrtaCodSit sit, const char* num, const char* chave,
                         const QDate& data) {
    TRegistroC100* d = c->RegistroC100New();
    d->IND_OPER = oper;
    d->IND_EMIT = emitente;
    d->COD_PART = QLatin1String(part);
    d->COD_MOD = QLatin1String(mod);
    d->COD_SIT = sit;
    d->SER = QStringLiteral("1");
    d->NUM_DOC = QLatin1String(num);
    d->CHV_NFE = QLatin1String(chave);
    d->DT_DOC = data;
    d->DT_E_S = data;
    d->IND_PGTO = tpSemPagamento;
    d->IND_FRT = tfSemCobrancaFrete;
    return d;
}

// Builds one month whose codes refer to each other: the documents name participants 1 and 2, and
// the items name products 1 and 2, units UN and KG and account 01. Each of these has its register
// in block 0, so a code changed in one place must change in the other.
void mesDeAmostra(TOrtaSPEDPisCofins& epc) {
    periodo(epc, 2024, 1);
    empresa(epc);
    TBloco_0* b = epc.Bloco_0();
    TRegistro0100* cont = b->Registro0100New();
    cont->NOME = QStringLiteral("Contabilidade Exata");
    cont->CPF = QStringLiteral("52998224725");
    cont->CRC = QStringLiteral("1SP123456");
    cont->CEP = QStringLiteral("01001000");
    cont->ENDERECO = QStringLiteral("Rua Direita");
    cont->NUM = QStringLiteral("10");
    cont->BAIRRO = QStringLiteral("Sé");
    cont->FONE = QStringLiteral("1133334444");
    cont->EMAIL = QStringLiteral("contato@exata.com.br");
    cont->COD_MUN = 3550308;
    TRegistro0110* regime = b->Registro0110New();
    regime->COD_INC_TRIB = codEscrOpIncNaoCumulativo;
    regime->IND_APRO_CRED = indMetodoApropriacaoDireta;
    TRegistro0140* est = b->Registro0140New();
    est->COD_EST = QStringLiteral("1");
    est->NOME = QStringLiteral("Mercadinho São Jorge Ltda");
    est->CNPJ = QStringLiteral("11222333000181");
    est->UF = QStringLiteral("SP");
    est->IE = QStringLiteral("110042490114");
    est->COD_MUN = 3550308;
    TRegistro0150* forn = b->Registro0150New();
    forn->COD_PART = QStringLiteral("1");
    forn->NOME = QStringLiteral("Distribuidora Paulista Ltda");
    forn->COD_PAIS = QStringLiteral("1058");
    forn->CNPJ = QStringLiteral("11444777000161");
    forn->IE = QStringLiteral("110042490114");
    forn->COD_MUN = 3550308;
    forn->ENDERECO = QStringLiteral("Av. do Estado");
    forn->NUM = QStringLiteral("500");
    forn->BAIRRO = QStringLiteral("Cambuci");
    TRegistro0150* cli = b->Registro0150New();
    cli->COD_PART = QStringLiteral("2");
    cli->NOME = QStringLiteral("Restaurante Boa Mesa Ltda");
    cli->COD_PAIS = QStringLiteral("1058");
    cli->CNPJ = QStringLiteral("11444777000242");
    cli->COD_MUN = 3550308;
    cli->ENDERECO = QStringLiteral("Rua Augusta");
    cli->NUM = QStringLiteral("1200");
    cli->BAIRRO = QStringLiteral("Consolação");
    for (auto [unid, descr] : {std::pair{"UN", "Unidade"}, std::pair{"KG", "Quilograma"}}) {
        TRegistro0190* u = b->Registro0190New();
        u->UNID = QLatin1String(unid);
        u->DESCR = QLatin1String(descr);
    }
    TRegistro0200* arroz = b->Registro0200New();
    arroz->COD_ITEM = QStringLiteral("1");
    arroz->DESCR_ITEM = QStringLiteral("Arroz tipo 1 5kg");
    arroz->COD_BARRA = QStringLiteral("7896006711117");
    arroz->UNID_INV = QStringLiteral("UN");
    arroz->COD_NCM = QStringLiteral("10063021");
    TRegistro0200* feijao = b->Registro0200New();
    feijao->COD_ITEM = QStringLiteral("2");
    feijao->DESCR_ITEM = QStringLiteral("Feijão carioca a granel");
    feijao->UNID_INV = QStringLiteral("KG");
    feijao->COD_NCM = QStringLiteral("07133399");
    TRegistro0500* conta = b->Registro0500New();
    conta->DT_ALT = epc.DT_INI();
    conta->NIVEL = QStringLiteral("0");
    conta->COD_CTA = QStringLiteral("01");
    conta->NOME_CTA = QStringLiteral("Mercadinho São Jorge Ltda");
    conta->COD_CTA_REF = QStringLiteral("0");
    conta->CNPJ_EST = QStringLiteral("11222333000181");

    TBloco_C* c = epc.Bloco_C();
    c->RegistroC001New()->SetIND_MOV(imComDados);
    TRegistroC010* estab = c->RegistroC010New();
    estab->CNPJ = QStringLiteral("11222333000181");
    estab->IND_ESCRI = IndEscriIndividualizado;

    // A purchase for resale, with credit.
    TRegistroC100* compra = documento(c, tpEntradaAquisicao, edTerceiros, "1", "55", sdfRegular, "00004512",
                                      "35240111444777000161550010000045121000045128", QDate(2024, 1, 3));
    // The taxes follow from the 1145.00 base: 18% is 206.10, 1.65% is 18.8925, written 18.89, and
    // 7.6% is 87.02. With a single item, the document's totals equal the item's.
    compra->VL_DOC = compra->VL_MERC = compra->VL_BC_ICMS = valor("1145.00");
    compra->VL_ICMS = valor("206.10");
    compra->VL_PIS = valor("18.89");
    compra->VL_COFINS = valor("87.02");
    TRegistroC170* i1 =
        item(c, "1", "1", "Arroz tipo 1 5kg", "50", "UN", "1145.00", "1102", stpisOperCredExcRecTribMercInt);
    i1->VL_ICMS = valor("206.10");
    i1->VL_PIS = NumeroExato("18.89");
    i1->VL_COFINS = NumeroExato("87.02");

    // A sale to a restaurant, rice by the bag and beans by weight.
    TRegistroC100* venda = documento(c, tpSaidaPrestacao, edEmissaoPropria, "2", "55", sdfRegular, "00001001",
                                     "35240111222333000181550010000010011000010010", QDate(2024, 1, 15));
    // Totals are the sums of the two items below: 229.00 + 25.50 = 254.50, ICMS 41.22 + 4.59 =
    // 45.81, PIS 3.78 + 0.42 = 4.20, COFINS 17.40 + 1.94 = 19.34. Each tax is rounded per item
    // before it is added, so a changed item needs its own amounts and these redone.
    venda->VL_DOC = venda->VL_MERC = venda->VL_BC_ICMS = valor("254.50");
    venda->VL_ICMS = valor("45.81");
    venda->VL_PIS = valor("4.20");
    venda->VL_COFINS = valor("19.34");
    TRegistroC170* v1 =
        item(c, "1", "1", "Arroz tipo 1 5kg", "10", "UN", "229.00", "5102", stpisValorAliquotaNormal);
    v1->VL_ICMS = valor("41.22");
    v1->VL_PIS = NumeroExato("3.78");
    v1->VL_COFINS = NumeroExato("17.40");
    TRegistroC170* v2 =
        item(c, "2", "2", "Feijão carioca a granel", "3.75", "KG", "25.50", "5102", stpisValorAliquotaNormal);
    v2->VL_ICMS = valor("4.59");
    v2->VL_PIS = NumeroExato("0.42");
    v2->VL_COFINS = NumeroExato("1.94");

    // A consumer sale at the counter and one cancelled the same day.
    TRegistroC100* nfce = documento(c, tpSaidaPrestacao, edEmissaoPropria, "", "65", sdfRegular, "00005001",
                                    "35240111222333000181650010000050011000050010", QDate(2024, 1, 20));
    // No items and no participant: the document stands alone with its totals. PIS is 1.65% of
    // 22.90, 0.37785 written as 0.38, and COFINS 7.6%, 1.7404 written as 1.74.
    nfce->VL_DOC = nfce->VL_MERC = valor("22.90");
    nfce->VL_PIS = valor("0.38");
    nfce->VL_COFINS = valor("1.74");
    TRegistroC100* cancelada =
        documento(c, tpSaidaPrestacao, edEmissaoPropria, "", "65", sdfCancelado, "00005002",
                  "35240111222333000181650010000050021000050025", QDate(2024, 1, 20));
    // The cancelled document keeps its value but gets no taxes and no items.
    cancelada->VL_DOC = valor("45.80");
}

void relata(const QString& nome, int avisos) {
    json::relataGerado(nome, avisos);
}

// ---- a period described in a JSON file

using json::data;
using json::inteiro;
using json::texto;

// A field not given becomes a null date; a given one goes through data, as the required dates do.
[[gnu::always_inline]] inline QDate dataOpcional(const Valor& o, const char* campo) {
    return o.contains(QLatin1String(campo)) ? data(o, campo) : QDate();
}

// Exact decimal of an amount, quantity or rate: text ("12.50") or a JSON number; nothing when not given.
[[gnu::always_inline]] inline OptDecimal numero(const Valor& o, const char* campo) {
    const Valor v = o.value(QLatin1String(campo));
    if (v.isUndefined() || v.isNull())
        return std::nullopt;
    if (const auto d = json::numeroAscii(v))
        return *d;
    // Reached when numeroAscii does not take the value. A JSON number is turned into text so that
    // it is parsed by the same rules as a quoted one, and spaces around the text are dropped.
    const QString t = v.isDouble() ? v.numero().toVariant().toString() : v.toString();
    const auto d = NumeroExato::parse(t.trimmed());
    if (!d)
        throw ErroEntrada(QStringLiteral("Campo %1: \"%2\" não é um número.").arg(QLatin1String(campo), t));
    return *d;
}

// Money counterpart of numero. A field not given yields a default Currency, so the caller cannot
// tell that it was missing, as it can with numero.
[[gnu::always_inline]] inline Currency dinheiro(const Valor& o, const char* campo) {
    const OptDecimal d = numero(o, campo);
    if (!d)
        return Currency();
    // With no more decimal places than Currency has, the raw integer only needs scaling up by a
    // power of ten, which is exact: 1250 with 2 places is multiplied by 10^(Places - 2). More
    // places, or a product that overflows 64 bits, go on to the text parse below.
    if (d->casas <= Currency::Places) {
        std::int64_t raw = 0;
        if (!__builtin_mul_overflow(d->raw, ortaga::internal::potencia10(Currency::Places - d->casas), &raw))
            return Currency::fromRaw(raw);
    }
    const auto c = Currency::parse(d->toString());
    if (!c)
        throw ErroEntrada(QStringLiteral("Campo %1: valor fora do limite.").arg(QLatin1String(campo)));
    return *c;
}

// Position of a code in a list of codes written in the order of the type; `padrao` when not given.
template <class E, size_t N>
E porCodigo(const Valor& o, const char* campo, const char* const (&codigos)[N], E padrao) {
    const QString t = texto(o, campo);
    if (t.isEmpty())
        return padrao;
    // The position found becomes the value, so for an enum the list must follow the type's order
    // from zero with no gaps. In {"1", "2", "9"} the code "9" gives value 2. The comparison is
    // exact: "01" does not match "1".
    for (size_t i = 0; i < N; ++i)
        if (t == QLatin1String(codigos[i]))
            return static_cast<E>(i);
    throw ErroEntrada(QStringLiteral("Campo %1: código \"%2\" inválido.").arg(QLatin1String(campo), t));
}

// A code of one of the file's tables (the situation, the tax situations); `padrao` when not given.
template <class E> E porTabela(const Valor& o, const char* campo, const char* (*codigoDe)(E), E padrao) {
    const QString t = texto(o, campo);
    if (t.isEmpty())
        return padrao;
    // The types run from zero; a value past the last has no code.
    for (int i = 0; i < 256; ++i) {
        // codigoDe may be called with any value from 0 to 255, so it must return a string, not
        // null, even for one outside the type. Values with an empty code are skipped without
        // ending the search, and the first match wins.
        const char* c = codigoDe(static_cast<E>(i));
        if (*c && t == QLatin1String(c))
            return static_cast<E>(i);
    }
    throw ErroEntrada(QStringLiteral("Campo %1: código \"%2\" inválido.").arg(QLatin1String(campo), t));
}

// Shared by fields of different types, since porCodigo uses only the position: "0" is the first
// value of the type and "1" the second.
const char* const kSimNao[] = {"0", "1"};

// One document (C100) with its items (C170); anything but an object reads as an empty one.
void preencheDocumento(TBloco_C* c, const Valor& d) {
    static const char* const kPgto[] = {"0", "1", "2"};
    static const char* const kApur[] = {"0", "1"};
    TRegistroC100* r = c->RegistroC100New();
    // Codes left out make the document a regular sale issued by the company, with no payment and
    // no freight charge. A code that is given but not in its table throws ErroEntrada.
    r->IND_OPER = porTabela(d, "IND_OPER", IndTipoOperAscii, tpSaidaPrestacao);
    r->IND_EMIT = porCodigo(d, "IND_EMIT", kSimNao, edEmissaoPropria);
    r->COD_PART = texto(d, "COD_PART");
    r->COD_MOD = texto(d, "COD_MOD");
    r->COD_SIT = porTabela(d, "COD_SIT", CodSitAscii, sdfRegular);
    r->SER = texto(d, "SER");
    r->NUM_DOC = texto(d, "NUM_DOC");
    r->CHV_NFE = texto(d, "CHV_NFE");
    r->DT_DOC = dataOpcional(d, "DT_DOC");
    r->DT_E_S = dataOpcional(d, "DT_E_S");
    r->VL_DOC = dinheiro(d, "VL_DOC");
    r->IND_PGTO = porCodigo(d, "IND_PGTO", kPgto, tpSemPagamento);
    r->VL_DESC = dinheiro(d, "VL_DESC");
    r->VL_ABAT_NT = dinheiro(d, "VL_ABAT_NT");
    r->VL_MERC = dinheiro(d, "VL_MERC");
    r->IND_FRT = porTabela(d, "IND_FRT", IndFrtAscii, tfSemCobrancaFrete);
    r->VL_FRT = dinheiro(d, "VL_FRT");
    r->VL_SEG = dinheiro(d, "VL_SEG");
    r->VL_OUT_DA = dinheiro(d, "VL_OUT_DA");
    r->VL_BC_ICMS = dinheiro(d, "VL_BC_ICMS");
    r->VL_ICMS = dinheiro(d, "VL_ICMS");
    r->VL_BC_ICMS_ST = dinheiro(d, "VL_BC_ICMS_ST");
    r->VL_ICMS_ST = dinheiro(d, "VL_ICMS_ST");
    r->VL_IPI = dinheiro(d, "VL_IPI");
    r->VL_PIS = dinheiro(d, "VL_PIS");
    r->VL_COFINS = dinheiro(d, "VL_COFINS");
    r->VL_PIS_ST = dinheiro(d, "VL_PIS_ST");
    r->VL_COFINS_ST = dinheiro(d, "VL_COFINS_ST");
    for (const Valor i : d.value(QLatin1String("itens"))) {
        TRegistroC170* it = c->RegistroC170New();
        it->NUM_ITEM = texto(i, "NUM_ITEM");
        it->COD_ITEM = texto(i, "COD_ITEM");
        it->DESCR_COMPL = texto(i, "DESCR_COMPL");
        // numero keeps a missing quantity, rate or PIS and COFINS amount empty, while the dinheiro
        // fields fall back to a default amount. Swapping one for the other changes what a missing
        // field becomes.
        it->QTD = numero(i, "QTD");
        it->UNID = texto(i, "UNID");
        it->VL_ITEM = dinheiro(i, "VL_ITEM");
        it->VL_DESC = dinheiro(i, "VL_DESC");
        it->IND_MOV = porCodigo(i, "IND_MOV", kSimNao, mfSim);
        it->CST_ICMS = porTabela(i, "CST_ICMS", CstIcmsAscii, sticmsNenhum);
        it->CFOP = texto(i, "CFOP");
        it->COD_NAT = texto(i, "COD_NAT");
        it->VL_BC_ICMS = dinheiro(i, "VL_BC_ICMS");
        it->ALIQ_ICMS = dinheiro(i, "ALIQ_ICMS");
        it->VL_ICMS = dinheiro(i, "VL_ICMS");
        it->VL_BC_ICMS_ST = dinheiro(i, "VL_BC_ICMS_ST");
        it->ALIQ_ST = dinheiro(i, "ALIQ_ST");
        it->VL_ICMS_ST = dinheiro(i, "VL_ICMS_ST");
        it->IND_APUR = porCodigo(i, "IND_APUR", kApur, iaVazio);
        it->CST_IPI = porTabela(i, "CST_IPI", CstIpiAscii, stipiVazio);
        it->COD_ENQ = texto(i, "COD_ENQ");
        it->VL_BC_IPI = dinheiro(i, "VL_BC_IPI");
        it->ALIQ_IPI = dinheiro(i, "ALIQ_IPI");
        it->VL_IPI = dinheiro(i, "VL_IPI");
        it->CST_PIS = porTabela(i, "CST_PIS", CstPisAscii, stpisValorAliquotaNormal);
        it->VL_BC_PIS = numero(i, "VL_BC_PIS");
        // The input names differ from the fields here: ALIQ_PIS is the percentage rate and
        // ALIQ_PIS_QUANT the rate per quantity, held in ALIQ_PIS_R. COFINS follows the same
        // pattern.
        it->ALIQ_PIS_PERC = numero(i, "ALIQ_PIS");
        it->QUANT_BC_PIS = numero(i, "QUANT_BC_PIS");
        it->ALIQ_PIS_R = numero(i, "ALIQ_PIS_QUANT");
        it->VL_PIS = numero(i, "VL_PIS");
        // Looked up in the PIS table and cast, with the default cast the other way, so both types
        // must number their codes alike. A missing CST_COFINS takes its own default and does not
        // copy CST_PIS.
        it->CST_COFINS = static_cast<TOrtaCstCofins>(
            porTabela(i, "CST_COFINS", CstPisAscii, static_cast<TOrtaCstPis>(stcofinsValorAliquotaNormal)));
        it->VL_BC_COFINS = numero(i, "VL_BC_COFINS");
        it->ALIQ_COFINS_PERC = numero(i, "ALIQ_COFINS");
        it->QUANT_BC_COFINS = numero(i, "QUANT_BC_COFINS");
        it->ALIQ_COFINS_R = numero(i, "ALIQ_COFINS_QUANT");
        it->VL_COFINS = numero(i, "VL_COFINS");
        it->COD_CTA = texto(i, "COD_CTA");
    }
}

// Block 0 and the establishment (C010) from the top-level object; its documents come after.
void preenche(TOrtaSPEDPisCofins& epc, const Valor& e) {
    // The position in kAtiv and kNatConta is not cast to the type but picks an entry of atividades
    // and naturezas below, so each pair must keep the same length and order.
    static const char* const kAtiv[] = {"0", "1", "2", "3", "4", "9"};
    static const char* const kIncTrib[] = {"1", "2", "3"};
    static const char* const kAproCred[] = {"1", "2"};
    static const char* const kTipoCont[] = {"1", "2"};
    static const char* const kRegCum[] = {"1", "2", "9"};
    static const char* const kNatConta[] = {"01", "02", "03", "04", "05", "09"};
    static const char* const kIndCta[] = {"S", "A"};

    const QDate inicio = data(e, "DT_INI"), fim = data(e, "DT_FIN");
    // Checked before any register is created. A period of a single day passes, since only an end
    // before the start is refused.
    if (inicio.year() < 2011 || fim < inicio)
        throw ErroEntrada(
            QStringLiteral("Período de %1 a %2 inválido: de 2011 em diante, com o fim depois do início.")
                .arg(inicio.toString(QStringLiteral("dd/MM/yyyy")),
                     fim.toString(QStringLiteral("dd/MM/yyyy"))));
    epc.SetDT_INI(inicio);
    epc.SetDT_FIN(fim);
    TBloco_0* b = epc.Bloco_0();
    TRegistro0000* r = b->Registro0000New();
    r->COD_VER = versaoDe(inicio);
    r->TIPO_ESCRIT = inteiro(e, "TIPO_ESCRIT") == 1 ? tpEscrRetificadora : tpEscrOriginal;
    r->NUM_REC_ANTERIOR = texto(e, "NUM_REC_ANTERIOR");
    r->NOME = texto(e, "NOME");
    r->CNPJ = texto(e, "CNPJ");
    r->UF = texto(e, "UF");
    r->COD_MUN = inteiro(e, "COD_MUN");
    r->SUFRAMA = texto(e, "SUFRAMA");
    const TOrtaIndAtiv atividades[] = {indAtivIndustrial,   indAtivPrestadorServico, indAtivComercio,
                                       indAtivoFincanceira, indAtivoImobiliaria,     indAtivoOutros};
    // Here porCodigo returns a plain index: "9" is at position 5 and gives indAtivoOutros, and a
    // missing code takes position 2, indAtivComercio.
    r->IND_ATIV = atividades[porCodigo(e, "IND_ATIV", kAtiv, 2)];

    // Without movement the file gets the same registers as mesSemMovimento, and the rest of the
    // object is not looked at. The callback in geraDoArquivo returns this same field negated, so
    // both tests must agree.
    if (e.value(QLatin1String("sem_movimento")).toBool()) {
        b->Registro0001New()->SetIND_MOV(imSemDados);
        epc.Bloco_C()->RegistroC001New()->SetIND_MOV(imSemDados);
        return;
    }
    b->Registro0001New()->SetIND_MOV(imComDados);

    const Valor ct = e.value(QLatin1String("contador"));
    TRegistro0100* r100 = b->Registro0100New();
    r100->NOME = texto(ct, "NOME");
    r100->CPF = texto(ct, "CPF");
    r100->CRC = texto(ct, "CRC");
    r100->CNPJ = texto(ct, "CNPJ");
    r100->CEP = texto(ct, "CEP");
    r100->ENDERECO = texto(ct, "ENDERECO");
    r100->NUM = texto(ct, "NUM");
    r100->COMPL = texto(ct, "COMPL");
    r100->BAIRRO = texto(ct, "BAIRRO");
    r100->FONE = texto(ct, "FONE");
    r100->FAX = texto(ct, "FAX");
    r100->EMAIL = texto(ct, "EMAIL");
    r100->COD_MUN = inteiro(ct, "COD_MUN");

    const Valor rg = e.value(QLatin1String("regime"));
    TRegistro0110* r110 = b->Registro0110New();
    r110->COD_INC_TRIB = porCodigo(rg, "COD_INC_TRIB", kIncTrib, codEscrOpIncNaoCumulativo);
    r110->IND_APRO_CRED = porCodigo(rg, "IND_APRO_CRED", kAproCred, indMetodoApropriacaoDireta);
    r110->COD_TIPO_CONT = porCodigo(rg, "COD_TIPO_CONT", kTipoCont, codIndTipoConExclAliqBasica);
    r110->IND_REG_CUM = porCodigo(rg, "IND_REG_CUM", kRegCum, codRegimeCaixa);

    // The establishment: the company's own data unless given apart.
    const Valor es = e.value(QLatin1String("estabelecimento"));
    // Presence decides, not content: a field given under "estabelecimento" is used even when its
    // text is empty, and only an absent one comes from the company. With just UF and IE given
    // there, NOME and CNPJ are the company's.
    auto doEstabelecimento = [&](const char* campo) {
        return es.contains(QLatin1String(campo)) ? texto(es, campo) : texto(e, campo);
    };
    TRegistro0140* est = b->Registro0140New();
    est->COD_EST = es.contains(QLatin1String("COD_EST")) ? texto(es, "COD_EST") : QStringLiteral("1");
    est->NOME = doEstabelecimento("NOME");
    est->CNPJ = doEstabelecimento("CNPJ");
    est->UF = doEstabelecimento("UF");
    est->IE = doEstabelecimento("IE");
    est->COD_MUN = es.contains(QLatin1String("COD_MUN")) ? inteiro(es, "COD_MUN") : inteiro(e, "COD_MUN");
    est->IM = doEstabelecimento("IM");
    est->SUFRAMA = doEstabelecimento("SUFRAMA");

    preencheParticipantesEUnidades(b, e);
    for (const Valor i : e.value(QLatin1String("itens"))) {
        TRegistro0200* r200 = b->Registro0200New();
        r200->COD_ITEM = texto(i, "COD_ITEM");
        r200->DESCR_ITEM = texto(i, "DESCR_ITEM");
        r200->COD_BARRA = texto(i, "COD_BARRA");
        r200->COD_ANT_ITEM = texto(i, "COD_ANT_ITEM");
        r200->UNID_INV = texto(i, "UNID_INV");
        const QString tipo = texto(i, "TIPO_ITEM");
        // "99" is handled by name because the cast below covers only 0 to 10: "07" becomes 7,
        // while "11" is refused. An empty type leaves the register's initial value.
        if (tipo == QLatin1String("99")) {
            r200->TIPO_ITEM = tiOutras;
        } else if (!tipo.isEmpty()) {
            bool ok = false;
            const int n = tipo.toInt(&ok);
            if (!ok || n < 0 || n > 10)
                throw ErroEntrada(QStringLiteral("TIPO_ITEM \"%1\" inválido (00 a 10 ou 99).").arg(tipo));
            r200->TIPO_ITEM = static_cast<TOrtaTipoItem>(n);
        }
        r200->COD_NCM = texto(i, "COD_NCM");
        r200->EX_IPI = texto(i, "EX_IPI");
        r200->COD_GEN = texto(i, "COD_GEN");
        r200->COD_LST = texto(i, "COD_LST");
        r200->ALIQ_ICMS = numero(i, "ALIQ_ICMS");
    }
    for (const Valor c : e.value(QLatin1String("contas"))) {
        TRegistro0500* r500 = b->Registro0500New();
        // An account without its own date counts as changed on the first day of the period.
        r500->DT_ALT = c.contains(QLatin1String("DT_ALT")) ? data(c, "DT_ALT") : inicio;
        const TOrtaNaturezaConta naturezas[] = {ncgAtivo,     ncgPassivo,     ncgLiquido,
                                                ncgResultado, ncgCompensacao, ncgOutras};
        // As with atividades, the position picks the entry: "09" is at 5 and gives ncgOutras, and
        // a missing code gives ncgAtivo.
        r500->COD_NAT_CC = naturezas[porCodigo(c, "COD_NAT_CC", kNatConta, 0)];
        r500->IND_CTA = porCodigo(c, "IND_CTA", kIndCta, indCTAnalitica);
        r500->NIVEL = texto(c, "NIVEL");
        r500->COD_CTA = texto(c, "COD_CTA");
        r500->NOME_CTA = texto(c, "NOME_CTA");
        r500->COD_CTA_REF = texto(c, "COD_CTA_REF");
        r500->CNPJ_EST = texto(c, "CNPJ_EST");
    }

    TBloco_C* c = epc.Bloco_C();
    c->RegistroC001New()->SetIND_MOV(imComDados);
    TRegistroC010* c010 = c->RegistroC010New();
    // Taken from the 0140 and not from the input, so the fallback to the company's CNPJ is already
    // applied and both registers agree.
    c010->CNPJ = est->CNPJ;
    c010->IND_ESCRI = IndEscriIndividualizado;
    // Documents found in the object itself go through the same function that geraDoArquivo hands
    // to geraEmLotes, so either way a document gets the same registers.
    for (const Valor d : e.value(QLatin1String("documentos")))
        preencheDocumento(c, d);
}

// Documents written per portion of block C: the registers of a portion are freed once written.

// How the text is read: its list of documents one at a time, or the compact text that QJsonDocument wrote
// of an input the light reader refused (read whole).
enum class Modo { EmLotes, DoQt };

// Fills and writes the file of the period; the list of documents is read and written a portion at a time,
// the result being the same file as filling everything first. Exit code as in uso().
int geraDoArquivo(QByteArrayView bytes, const QString& saida, const json::Entrada* entrada,
                  Modo modo = Modo::EmLotes) {
    // Each call has its own epc and warning count, so when the recursive call below reads the text
    // again, nothing filled by the first try carries over.
    TOrtaSPEDPisCofins epc;
    int avisos = 0;
    const std::optional<int> codigo = json::geraEmLotes(
        epc, bytes, saida, entrada, modo == Modo::DoQt, err(), avisos,
        [&](const Valor& raiz) {
            // The root has to be filled before any document, as it opens block C and its C010,
            // under which preencheDocumento adds each C100.
            preenche(epc, raiz);
            return !raiz.value(QLatin1String("sem_movimento")).toBool();
        },
        [&](const Valor& documento) { preencheDocumento(epc.Bloco_C(), documento); },
        [&](const QByteArray& compacto) { return geraDoArquivo(compacto, saida, nullptr, Modo::DoQt); });
    // An exit code from geraEmLotes is passed on as it is, without the report below; no code leads
    // on to the report and 0.
    if (codigo)
        return *codigo;
    relata(epc.NomeArquivo(), avisos);
    return 0;
}

// Help that was asked for goes to stdout and counts as success; the same text after wrong
// arguments goes to stderr. The code is handed back so that main can return it directly.
int uso(int codigo) {
    QTextStream out(codigo == 0 ? stdout : stderr);
    out << "Uso: ortaga_epc --vazio AAAA-MM SAIDA.txt   arquivo de um mês sem movimento\n"
           "     ortaga_epc --amostra SAIDA.txt         arquivo de um mês de exemplo (janeiro de 2024),\n"
           "                                            com compra, vendas e uma nota cancelada\n"
           "     ortaga_epc ENTRADA.json SAIDA.txt      arquivo do período descrito em ENTRADA.json\n"
           "     ortaga_epc --ajuda                     esta ajuda\n"
           "Grava a EFD Contribuições em SAIDA.txt (uma pasta que não existe é um erro).\n"
           "Saída: 0 gerado, 2 argumentos inválidos, 3 falha ao gerar o arquivo.\n";
    return codigo;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args[0] == QLatin1String("--ajuda") || args[0] == QLatin1String("-h")))
        return uso(0);

    // Used by --vazio and --amostra only; a JSON input leaves through geraDoArquivo, which builds
    // its own.
    TOrtaSPEDPisCofins epc;
    QString saida;
    if (args.size() == 3 && args[0] == QLatin1String("--vazio")) {
        static const QRegularExpression mesAno(QStringLiteral("^(\\d{4})-(\\d{2})$"));
        const auto m = mesAno.match(args[1]);
        // The pattern checks only the shape, so 2024-13 matches and is refused by the range test.
        // Text of another shape leaves both numbers at 0 and fails the same test, so periodo gets
        // a real month.
        const int ano = m.hasMatch() ? m.captured(1).toInt() : 0;
        const int mes = m.hasMatch() ? m.captured(2).toInt() : 0;
        if (ano < 2011 || mes < 1 || mes > 12) {
            err() << "Erro: mês \"" << args[1]
                  << "\" inválido: use AAAA-MM, de 2011 em diante (por exemplo 2024-03).\n";
            return 2;
        }
        periodo(epc, ano, mes);
        mesSemMovimento(epc);
        saida = args[2];
    } else if (args.size() == 2 && args[0] == QLatin1String("--amostra")) {
        mesDeAmostra(epc);
        saida = args[1];
    } else if (args.size() == 2 && !args[0].startsWith(QLatin1String("--"))) {
        // Reached only when the first argument does not start with --, so a mistyped option shows
        // the usage instead of being looked for as a file. An unreadable input ends with 2, like
        // bad arguments.
        QFile f(args[0]);
        if (!f.open(QIODevice::ReadOnly)) {
            err() << "Erro: não foi possível ler \"" << args[0] << "\": " << f.errorString() << "\n";
            return 2;
        }
        if (const auto recusa = json::tamanhoRecusado(args[0], f.size())) {
            err() << "Erro: " << *recusa << "\n";
            return 2;
        }
        // geraDoArquivo gets a view of the bytes and the address of entrada and owns neither, so
        // entrada must live until the call returns.
        const json::Entrada entrada(f);
        return geraDoArquivo(entrada.bytes(), args[1], &entrada);
    } else {
        return uso(2);
    }

    epc.SetArquivo(saida);
    // A bare file name is placed in the current folder; a name with a slash keeps the path it
    // carries.
    if (!saida.contains(u'/'))
        epc.SetPath(QDir::currentPath());
    int avisos = 0;
    // Set before SaveFileTXT so that problems reported while writing are shown and counted.
    // Warnings do not change the exit code: the run still ends with 0.
    epc.SetOnError([&](const QString& m) {
        err() << "Aviso: " << m << "\n";
        ++avisos;
    });
    try {
        epc.SaveFileTXT();
    } catch (const ortaga::Erro& e) {
        err() << "Erro: " << e.mensagem() << "\n";
        return 3;
    }
    relata(epc.NomeArquivo(), avisos);
    return 0;
}
