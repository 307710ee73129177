/*
 * Turns a TCFe into the XML of a CF-e, group by group, through the generator Gerador. GerarXml
 * clears what an earlier run left, fixes the mode in m_completo and calls the gerar methods in
 * document order, so the order of those calls is the order of the output. Outside complete mode,
 * many assigned and calculated fields are left out, and versaoDadosEnt decides which fields a
 * given layout has. Invalid content does not stop the writing: it raises alerts, and GerarXml
 * returns whether the list of alerts stayed empty. PIS and COFINS share two functions fed by
 * layout tables.
 */
#include "CFeW.h"

#include "CFeCodigos.h"
#include "CFeComum.h"
#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"

namespace ortaga::fiscal::sat {

using T = TOrtaTipoCampo;
using namespace internal;

namespace {

// Keeps the Currency type inside the QVariant, so the amount is not turned into a floating-point
// number on its way to wCampo.
QVariant valor(Currency c) {
    return QVariant::fromValue(c);
}

// Tests the values one by one instead of adding them, so a negative amount cannot cancel a
// positive one: 5 and -5 give true. Zeros, negative amounts and an empty list give false, which
// callers use to leave a whole group out.
bool algumPositivo(std::initializer_list<Currency> valores) {
    for (Currency v : valores)
        if (v > Currency())
            return true;
    return false;
}

// The layout tables hold narrow literals, some with accents, so they must be read as UTF-8; a
// Latin-1 conversion would spoil texts such as alertaOutr.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// Layout of the PIS and COFINS groups, which differ only in names, identifiers and a few sizes.
struct TLayoutContribuicao {
    // Also the prefix of the inner groups: PIS with Aliq gives PISAliq.
    const char* grupo;
    const char* idGrupo;
    // The five identifiers from here to idOutr belong to the inner groups, of which
    // gerarContribuicao writes exactly one per call.
    const char* idAliq;
    const char* idQtde;
    const char* idNT;
    const char* idSN;
    const char* idOutr;
    // From here on the identifiers belong to fields. Inner groups that write the same field share
    // its identifier.
    const char* idCST;
    const char* idBC;
    const char* idAliquota;
    const char* idValor;
    const char* idQBCProd;
    const char* idVAliqProd;
    // The rate and the amount are the two elements whose names carry the tax's name; CST, vBC,
    // qBCProd and vAliqProd are the same in both layouts.
    const char* tagAliquota;
    const char* tagValor;
    int minValorAliq; // size of the value in the rate group
    int minQBCQtde;   // size of the quantity base in the quantity group
    // Alert text for an Outr group that has values for both ways of calculating.
    const char* alertaOutr;
};

// Filled by position, so the order must follow the struct. The strings share one type, and two
// swapped identifiers would still compile.
constexpr TLayoutContribuicao kPIS{
    "PIS",  "Q01",
    "Q02",  "Q03",
    "Q04",  "Q05",
    "Q06",  "Q07",
    "Q08",  "Q09",
    "Q10",  "Q11",
    "Q12",  "pPIS",
    "vPIS", 1,
    1,      "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"};
// Apart from names and identifiers, this differs from kPIS in the minimum sizes: 3 and 5 here, 1
// and 1 there.
constexpr TLayoutContribuicao kCOFINS{
    "COFINS",
    "S01",
    "S02",
    "S03",
    "S04",
    "S05",
    "S06",
    "S07",
    "S08",
    "S09",
    "S10",
    "S11",
    "S12",
    "pCOFINS",
    "vCOFINS",
    3,
    5,
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"};

// Common carrier for the normal and the ST groups, so that TPIS-like and COFINS-like data reach
// the same code. The ST function does not read CST, and its callers pass an empty string.
struct TValoresContribuicao {
    QString CST;
    // Callers fill these by position: base, rate, amount, quantity, rate per unit. All are
    // Currency, so a wrong order compiles and puts amounts under the wrong tags.
    Currency vBC, aliquota, valor, qBCProd, vAliqProd;
};

// Writes the outer group and, inside it, the one inner group that the CST selects. A CST of 01
// with kPIS gives PIS, then PISAliq with CST, vBC, pPIS and, in complete mode, vPIS. Unlike the ST
// groups, this one is written even when all amounts are zero.
void gerarContribuicao(TGerador& g, bool completo, const TLayoutContribuicao& l,
                       const TValoresContribuicao& v) {
    const QString grupo = s(l.grupo);
    const QString tagAliq = s(l.tagAliquota), tagValor = s(l.tagValor);
    // The lambdas below hold the field sequences that the inner groups combine; they write at
    // once, so the order of the calls is the order of the elements.
    auto cst = [&] {
        g.wCampo(T::tcStr, s(l.idCST), QStringLiteral("CST"), 2, 2, 1, v.CST, QStringLiteral("CST"));
    };
    auto base = [&] {
        g.wCampo(T::tcDe2, s(l.idBC), QStringLiteral("vBC"), 3, 15, 1, valor(v.vBC),
                 QStringLiteral("Base de cálculo"));
        g.wCampo(T::tcDe4, s(l.idAliquota), tagAliq, 5, 5, 1, valor(v.aliquota), QStringLiteral("Alíquota"));
    };
    auto quantidade = [&](int minQBC) {
        g.wCampo(T::tcDe4, s(l.idQBCProd), QStringLiteral("qBCProd"), minQBC, 16, 1, valor(v.qBCProd),
                 QStringLiteral("Quantidade vendida"));
        g.wCampo(T::tcDe4, s(l.idVAliqProd), QStringLiteral("vAliqProd"), 5, 15, 1, valor(v.vAliqProd),
                 QStringLiteral("Alíquota em valor"));
    };
    // The tax amount belongs to the complete document alone. The minimum size is a parameter
    // because the rate group takes it from the layout while the others use 3.
    auto total = [&](int min) {
        if (completo)
            g.wCampo(T::tcDe2, s(l.idValor), tagValor, min, 15, 1, valor(v.valor),
                     QStringLiteral("Valor do tributo"));
    };
    // The identifier goes with the opening tag only; fecha has to receive the same inner name as
    // abre, or the tags will not match.
    auto abre = [&](const QString& interno, const char* id) { g.wGrupo(grupo + interno, s(id)); };
    auto fecha = [&](const QString& interno) { g.wGrupo(QLatin1Char('/') + grupo + interno); };

    g.wGrupo(grupo, s(l.idGrupo));
    // Comparing numbers makes leading zeros irrelevant. Text that is not a number gives 0 and so
    // ends in the Outr branch.
    const int codigo = v.CST.toInt();
    // Taxed by rate: base and percentage.
    if (codigo == 1 || codigo == 2 || codigo == 5) {
        abre(QStringLiteral("Aliq"), l.idAliq);
        cst();
        base();
        total(l.minValorAliq);
        fecha(QStringLiteral("Aliq"));
    } else if (codigo == 3) {
        // Taxed by quantity: units sold times an amount per unit, with no vBC or percentage.
        abre(QStringLiteral("Qtde"), l.idQtde);
        cst();
        quantidade(l.minQBCQtde);
        total(3);
        fecha(QStringLiteral("Qtde"));
    } else if (codigo == 4 || (codigo >= 6 && codigo <= 9)) {
        // Codes 4 and 6 to 9 carry nothing but the CST; any base, rate or amount in the data is
        // not written. Code 5 is missing from the range because the first branch has taken it.
        abre(QStringLiteral("NT"), l.idNT);
        cst();
        fecha(QStringLiteral("NT"));
    } else if (codigo == 49) {
        abre(QStringLiteral("SN"), l.idSN);
        cst();
        fecha(QStringLiteral("SN"));
    } else {
        abre(QStringLiteral("Outr"), l.idOutr);
        cst();
        // One positive quantity field is enough to choose this form: qBCProd 10 and vAliqProd 0
        // add up to 10. With both at zero the group falls back to base and rate, even if those are
        // zero too.
        const bool porQuantidade = v.qBCProd + v.vAliqProd > Currency();
        // With qBCProd 10 and vBC 100 both forms are filled in. The alert makes GerarXml return
        // false, but writing goes on.
        if (porQuantidade && v.aliquota + v.vBC > Currency())
            g.wAlerta(s(l.idOutr), grupo + QStringLiteral("Outr"), grupo, s(l.alertaOutr));
        // Quantity wins when both forms are present, so the group never contains the two pairs
        // together.
        if (porQuantidade)
            quantidade(5);
        else
            base();
        total(3);
        fecha(QStringLiteral("Outr"));
    }
    g.wGrupo(QLatin1Char('/') + grupo);
}

// The ST groups have neither a CST nor inner groups, so a single group identifier and the field
// identifiers are enough.
struct TLayoutContribuicaoST {
    const char* grupo;
    const char* idGrupo;
    const char* idBC;
    const char* idAliquota;
    const char* idQBCProd;
    const char* idVAliqProd;
    const char* idValor;
    const char* tagAliquota;
    const char* tagValor;
    int minQBCProd;
    int minVAliqProd;
    int minValor;
    // Occurrence argument for the tax amount, which differs between the two taxes: 1 for PISST, 0
    // for COFINSST.
    int ocorrenciasValor;
};

// The element names are those of the plain PIS group, pPIS and vPIS; just the group name and the
// identifiers mark the ST. The trailing numbers are the three minimum sizes and the occurrences,
// in struct order.
constexpr TLayoutContribuicaoST kPISST{"PISST", "R01",  "R02", "R03", "R04", "R05", "R06",
                                       "pPIS",  "vPIS", 5,     5,     3,     1};
constexpr TLayoutContribuicaoST kCOFINSST{"COFINSST", "T01",     "T02", "T03", "T04", "T05", "T06",
                                          "pCOFINS",  "vCOFINS", 4,     4,     1,     0};

// Leaves the group out altogether unless some value is positive, so items without ST get no empty
// PISST or COFINSST.
void gerarContribuicaoST(TGerador& g, bool completo, const TLayoutContribuicaoST& l,
                         const TValoresContribuicao& v) {
    if (!algumPositivo({v.vBC, v.aliquota, v.qBCProd, v.vAliqProd, v.valor}))
        return;
    g.wGrupo(s(l.grupo), s(l.idGrupo));
    // Same choice as in the Outr group, seen from the other side: a sum of quantity and unit rate
    // that is not above zero means base and rate. With vBC 100 and qBCProd 0 it writes vBC; with
    // qBCProd 10 it writes the quantity pair and vBC is dropped without an alert.
    if (v.qBCProd + v.vAliqProd <= Currency()) {
        g.wCampo(T::tcDe2, s(l.idBC), QStringLiteral("vBC"), 3, 15, 0, valor(v.vBC),
                 QStringLiteral("Base de cálculo"));
        g.wCampo(T::tcDe4, s(l.idAliquota), s(l.tagAliquota), 5, 5, 0, valor(v.aliquota),
                 QStringLiteral("Alíquota"));
    } else {
        g.wCampo(T::tcDe4, s(l.idQBCProd), QStringLiteral("qBCProd"), l.minQBCProd, 16, 0, valor(v.qBCProd),
                 QStringLiteral("Quantidade vendida"));
        g.wCampo(T::tcDe4, s(l.idVAliqProd), QStringLiteral("vAliqProd"), l.minVAliqProd, 15, 0,
                 valor(v.vAliqProd), QStringLiteral("Alíquota em valor"));
    }
    if (completo)
        g.wCampo(T::tcDe2, s(l.idValor), s(l.tagValor), l.minValor, 15, l.ocorrenciasValor, valor(v.valor),
                 QStringLiteral("Valor do tributo"));
    g.wGrupo(QLatin1Char('/') + s(l.grupo));
}

// Restores a generator option when the scope ends, also when writing raises.
class TRestaura {
public:
    // The initialisers run before the body, so m_antes holds the old value by the time the option
    // is overwritten. The option must outlive this object.
    TRestaura(bool& opcao, bool temporario) : m_opcao(opcao), m_antes(opcao) { opcao = temporario; }
    ~TRestaura() { m_opcao = m_antes; }
    // A copy would restore the option a second time, at the end of its own scope, and could undo a
    // later change.
    TRestaura(const TRestaura&) = delete;
    TRestaura& operator=(const TRestaura&) = delete;

private:
    // A reference, because the destructor has to write to the caller's option and not to a copy.
    bool& m_opcao;
    bool m_antes;
};

} // namespace

// Takes the document as non-const because writing changes it: gerarProd sets indRegra on each
// product.
TCFeW::TCFeW(TCFe& cfe) : m_cfe(cfe) {
    // Names stand between bars, with one at each end. The entry infCFe versao fits both forms
    // built by gerarInfCFe, since versao comes first in the complete one and versaoDadosEnt in the
    // other.
    Gerador.IgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

// With ApenasTagsAplicacao true, the fields guarded by m_completo are left out. A false result
// means that there were alerts, not that nothing was written: the text is in
// Gerador.ArquivoFormatoXML either way.
bool TCFeW::GerarXml(bool ApenasTagsAplicacao) {
    // Has to be set before the first gerar method runs, as they read it to choose their fields.
    m_completo = !ApenasTagsAplicacao;
    // The generator is kept between calls. Without this reset a second run would add to the first
    // text, and an old alert would make a document without alerts return false.
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ListaDeAlertas.clear();
    Gerador.TagNivel.clear();
    Gerador.Opcoes.NivelIdentacao = 0;

    Gerador.wGrupo(QStringLiteral("CFe"));
    // Opens infCFe and leaves it open; the matching close comes after gerarInfAdic, so everything
    // between them lies inside that group.
    gerarInfCFe();
    gerarIde();
    gerarEmit();
    gerarDest();
    gerarEntrega();
    gerarDet();
    gerarTotal();
    gerarPagto();
    gerarInfAdic();
    Gerador.wGrupo(QStringLiteral("/infCFe"));
    // The signature refers to infCFe by its Id and stands beside it, so it comes after the close
    // of infCFe but still inside CFe.
    gerarAssinatura();
    Gerador.wGrupo(QStringLiteral("/CFe"));
    return Gerador.ListaDeAlertas.isEmpty();
}

// Builds the opening tag with its attributes as a single string and does not close the group;
// GerarXml does that.
void TCFeW::gerarInfCFe() {
    const TInfCFe& inf = m_cfe.infCFe;
    QString grupo = QStringLiteral("infCFe");
    if (m_completo)
        grupo += Atributo(QStringLiteral("versao"), inf.versao.toString(2));
    // The one attribute written in both modes. It states the same version that gerarProd,
    // gerarPagto and gerarInfAdic test when they choose fields.
    grupo += Atributo(QStringLiteral("versaoDadosEnt"), inf.versaoDadosEnt.toString(2));
    if (m_completo) {
        grupo += Atributo(QStringLiteral("versaoSB"), OrtaUtil::PadLeft(QString::number(inf.versaoSB), 6));
        grupo += Atributo(QStringLiteral("Id"), inf.ID);
    }
    Gerador.wGrupo(grupo, QStringLiteral("A01"));
}

// Fields follow the order B02 to B14, which is why the tests of m_completo are split in two:
// signAC, written in both modes, stands between the guarded fields.
void TCFeW::gerarIde() {
    const Tide& ide = m_cfe.ide;
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("ide"), QStringLiteral("B01"));
    if (m_completo) {
        g.wCampo(T::tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 0, ide.cUF,
                 QStringLiteral("Código IBGE da UF"));
        // Zero stands for a state not filled in and is not checked, so that an absent optional
        // field raises no alert. Any other number must be a valid state code.
        if (ide.cUF != 0 && !OrtaDFeUtil::ValidarCodigoUF(ide.cUF))
            g.wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                      QStringLiteral("Conteúdo inválido"));
        g.wCampo(T::tcInt, QStringLiteral("B03"), QStringLiteral("cNF"), 6, 6, 0, ide.cNF,
                 QStringLiteral("Código numérico do CF-e"));
        g.wCampo(T::tcInt, QStringLiteral("B04"), QStringLiteral("mod"), 2, 2, 0, ide.modelo,
                 QStringLiteral("Modelo do documento fiscal"));
        g.wCampo(T::tcInt, QStringLiteral("B05"), QStringLiteral("nserieSAT"), 9, 9, 0, ide.nserieSAT,
                 QStringLiteral("Número de série do SAT"));
        g.wCampo(T::tcInt, QStringLiteral("B06"), QStringLiteral("nCFe"), 6, 6, 0, ide.nCFe,
                 QStringLiteral("Número do CF-e"));
        g.wCampo(T::tcDatCFe, QStringLiteral("B07"), QStringLiteral("dEmi"), 8, 8, 0, ide.dEmi,
                 QStringLiteral("Data de emissão"));
        g.wCampo(T::tcHorCFe, QStringLiteral("B08"), QStringLiteral("hEmi"), 6, 6, 0, ide.hEmi,
                 QStringLiteral("Hora de emissão"));
        g.wCampo(T::tcInt, QStringLiteral("B09"), QStringLiteral("cDV"), 1, 1, 0, ide.cDV,
                 QStringLiteral("Dígito verificador"));
        g.wCampo(T::tcStr, QStringLiteral("B10"), QStringLiteral("tpAmb"), 1, 1, 0,
                 codigos::TipoAmbiente.codigo(ide.tpAmb), QStringLiteral("Tipo de ambiente"));
    }
    // Both identifiers are the same because this position has one number for the document;
    // gerarDest passes two different ones.
    g.wCampoCNPJCPF(QStringLiteral("B11"), QStringLiteral("B11"), ide.CNPJ);
    g.wCampo(T::tcStr, QStringLiteral("B12"), QStringLiteral("signAC"), 1, 344, 1, ide.signAC,
             QStringLiteral("Assinatura do aplicativo comercial"));
    if (m_completo)
        g.wCampo(T::tcStr, QStringLiteral("B13"), QStringLiteral("assinaturaQRCODE"), 344, 344, 0,
                 ide.assinaturaQRCODE, QStringLiteral("Assinatura digital para o QR Code"));
    g.wCampo(T::tcInt, QStringLiteral("B14"), QStringLiteral("numeroCaixa"), 3, 3, 1, ide.numeroCaixa,
             QStringLiteral("Número do caixa"));
    g.wGrupo(QStringLiteral("/ide"));
}

// Without complete mode the group shrinks to CNPJ, IE, IM, cRegTribISSQN and indRatISSQN; names,
// address and cRegTrib are left out.
void TCFeW::gerarEmit() {
    const TEmit& e = m_cfe.Emit;
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("emit"), QStringLiteral("C01"));
    g.wCampoCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02"), e.CNPJ);
    if (m_completo) {
        g.wCampo(T::tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 1, 60, 0, e.xNome,
                 QStringLiteral("Razão social ou nome"));
        g.wCampo(T::tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, e.xFant,
                 QStringLiteral("Nome fantasia"));
        const TenderEmit& end = e.EnderEmit;
        g.wGrupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
        g.wCampo(T::tcStr, QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, 0, end.xLgr,
                 QStringLiteral("Logradouro"));
        // The number passes through an adjustment controlled by Opcoes.AjustarTagNro, the same as
        // in gerarEntrega, so both addresses follow one rule.
        g.wCampo(T::tcStr, QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, 0,
                 OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes.AjustarTagNro, end.nro), QStringLiteral("Número"));
        g.wCampo(T::tcStr, QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, end.xCpl,
                 QStringLiteral("Complemento"));
        g.wCampo(T::tcStr, QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, 0, end.xBairro,
                 QStringLiteral("Bairro"));
        g.wCampo(T::tcStr, QStringLiteral("C10"), QStringLiteral("xMun"), 2, 60, 0, end.xMun,
                 QStringLiteral("Nome do município"));
        g.wCampo(T::tcInt, QStringLiteral("C11"), QStringLiteral("CEP"), 8, 8, 0, end.CEP,
                 QStringLiteral("CEP"));
        g.wGrupo(QStringLiteral("/enderEmit"));
    }
    // Shorter registrations are padded for the size checks only: the text filter drops the blanks again.
    const QString ie = OrtaUtil::OnlyNumber(e.IE).leftJustified(12, QLatin1Char(' '));
    // A registration of 123.456.789 arrives here as nine digits and three blanks. One of 14 digits
    // stays whole, because leftJustified does not cut longer text, and an empty one becomes twelve
    // blanks.
    g.wCampo(T::tcStrOrig, QStringLiteral("C12"), QStringLiteral("IE"), 2, 14, 1, ie,
             QStringLiteral("Inscrição estadual"));
    // A registration made of blanks counts as missing. The result also decides about cRegTribISSQN
    // below.
    const bool temIM = !e.IM.trimmed().isEmpty();
    if (temIM)
        g.wCampo(T::tcStr, QStringLiteral("C13"), QStringLiteral("IM"), 1, 15, 1, e.IM,
                 QStringLiteral("Inscrição municipal"));
    // cRegTrib must be set even when it is not written here: gerarICMS uses it in both modes to
    // choose between CST and CSOSN.
    if (m_completo)
        g.wCampo(T::tcStr, QStringLiteral("C14"), QStringLiteral("cRegTrib"), 1, 1, 1,
                 codigos::RegTrib.codigo(e.cRegTrib), QStringLiteral("Regime tributário"));
    // The special ISSQN regime needs a municipal registration; without one it is skipped even if a
    // regime is set.
    if (temIM && e.cRegTribISSQN != TRegTribISSQN::RTISSNenhum)
        g.wCampo(T::tcStr, QStringLiteral("C15"), QStringLiteral("cRegTribISSQN"), 1, 1, 1,
                 codigos::RegTribISSQN.codigo(e.cRegTribISSQN),
                 QStringLiteral("Regime especial de tributação do ISSQN"));
    g.wCampo(T::tcStr, QStringLiteral("C16"), QStringLiteral("indRatISSQN"), 1, 1, 1,
             codigos::IndRatISSQN.codigo(e.indRatISSQN),
             QStringLiteral("Rateio do desconto sobre o subtotal"));
    g.wGrupo(QStringLiteral("/emit"));
}

// The group is written even when the customer has neither a document nor a name, in contrast to
// entrega.
void TCFeW::gerarDest() {
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("dest"), QStringLiteral("E01"));
    // Two identifiers, one for each kind of document that the field may hold.
    g.wCampoCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), m_cfe.Dest.CNPJCPF, false);
    g.wCampo(T::tcStr, QStringLiteral("E04"), QStringLiteral("xNome"), 1, 60, 0, m_cfe.Dest.xNome,
             QStringLiteral("Nome do destinatário"));
    g.wGrupo(QStringLiteral("/dest"));
}

// Written in the same way in both modes, or not at all if Preenchida says that there is no
// delivery address.
void TCFeW::gerarEntrega() {
    const TEntrega& e = m_cfe.Entrega;
    if (!e.Preenchida())
        return;
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("entrega"), QStringLiteral("G01"));
    g.wCampo(T::tcStr, QStringLiteral("G02"), QStringLiteral("xLgr"), 2, 60, 1, e.xLgr,
             QStringLiteral("Logradouro"));
    g.wCampo(T::tcStr, QStringLiteral("G03"), QStringLiteral("nro"), 1, 60, 1,
             OrtaDFeUtil::ExecutarAjusteTagNro(Opcoes.AjustarTagNro, e.nro), QStringLiteral("Número"));
    g.wCampo(T::tcStr, QStringLiteral("G04"), QStringLiteral("xCpl"), 1, 60, 0, e.xCpl,
             QStringLiteral("Complemento"));
    g.wCampo(T::tcStr, QStringLiteral("G05"), QStringLiteral("xBairro"), 1, 60, 1, e.xBairro,
             QStringLiteral("Bairro"));
    g.wCampo(T::tcStr, QStringLiteral("G06"), QStringLiteral("xMun"), 2, 60, 1, e.xMun,
             QStringLiteral("Nome do município"));
    g.wCampo(T::tcStr, QStringLiteral("G07"), QStringLiteral("UF"), 2, 2, 1, e.UF,
             QStringLiteral("Sigla da UF"));
    // There is no exception for an empty value, unlike cUF in gerarIde: once the delivery group
    // exists, the state is passed as a required field.
    if (!OrtaDFeUtil::ValidarUF(e.UF))
        g.wAlerta(QStringLiteral("G07"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"),
                  QStringLiteral("Conteúdo inválido"));
    g.wGrupo(QStringLiteral("/entrega"));
}

// Iterates by non-const reference because gerarProd changes the item.
void TCFeW::gerarDet() {
    TGerador& g = Gerador;
    for (TDetCollectionItem& det : m_cfe.Det) {
        // The number comes from the item itself and not from its position, so callers have to
        // number the items.
        g.wGrupo(QStringLiteral("det") + Atributo(QStringLiteral("nItem"), QString::number(det.nItem)),
                 QStringLiteral("H01"));
        gerarProd(det);
        gerarImposto(det);
        g.wCampo(T::tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, det.infAdProd,
                 QStringLiteral("Informações adicionais do produto"));
        g.wGrupo(QStringLiteral("/det"));
    }
    // Checked once, after the loop: 500 items pass, 501 raise one alert, and all 501 are in the
    // text.
    if (m_cfe.Det.Count() > 500)
        g.wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), QStringLiteral("Número do item"),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 500"));
}

// Writes the product and also sets its indRegra, replacing whatever the caller had put there.
// Fields that depend on the layout follow versaoDadosEnt.
void TCFeW::gerarProd(TDetCollectionItem& det) {
    TProd& p = det.Prod;
    TGerador& g = Gerador;
    const Currency versao = m_cfe.infCFe.versaoDadosEnt;
    const bool desde010 = versao >= kVersao010;
    // Fuels are calculated by truncation, other products by rounding. It must be set before
    // indRegra is written further down.
    p.indRegra = p.EhCombustivel ? TindRegra::irTruncamento : TindRegra::irArredondamento;

    g.wGrupo(QStringLiteral("prod"), QStringLiteral("I01"));
    g.wCampo(T::tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, p.cProd,
             QStringLiteral("Código do produto"));
    // From kVersao010 on, a blank code becomes SEM GTIN, whose eight characters just meet the
    // minimum size of the field. In earlier layouts, and for codes that are filled in, the value
    // passes unchanged.
    const QString cEAN = desde010 && p.cEAN.trimmed().isEmpty() ? QStringLiteral("SEM GTIN") : p.cEAN;
    g.wCampo(T::tcStr, QStringLiteral("I03"), QStringLiteral("cEAN"), 8, 14, desde010 ? 1 : 0, cEAN,
             QStringLiteral("GTIN"));
    g.wCampo(T::tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, p.xProd,
             QStringLiteral("Descrição do produto"));
    g.wCampo(T::tcStr, QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, desde010 ? 1 : 0, p.NCM,
             QStringLiteral("Código NCM"));
    // CEST enters the layout at kVersao008, between NCM and CFOP.
    if (versao >= kVersao008)
        g.wCampo(T::tcStr, QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, p.CEST,
                 QStringLiteral("Código CEST"));
    // Punctuation is removed first, so that 5.102 becomes 5102 and fits the fixed size of four.
    g.wCampo(T::tcEsp, QStringLiteral("I06"), QStringLiteral("CFOP"), 4, 4, 1, OrtaUtil::OnlyNumber(p.CFOP),
             QStringLiteral("CFOP"));
    g.wCampo(T::tcStr, QStringLiteral("I07"), QStringLiteral("uCom"), 1, 6, 1, p.uCom,
             QStringLiteral("Unidade comercial"));
    g.wCampo(T::tcDe4, QStringLiteral("I08"), QStringLiteral("qCom"), 5, 15, 1, valor(p.qCom),
             QStringLiteral("Quantidade comercial"));
    // Fuel prices use the three-decimal field type, as their unit prices go below the cent.
    g.wCampo(p.EhCombustivel ? T::tcDe3 : T::tcDe2, QStringLiteral("I09"), QStringLiteral("vUnCom"), 3, 15, 1,
             valor(p.vUnCom), QStringLiteral("Valor unitário de comercialização"));
    if (m_completo)
        g.wCampo(T::tcDe2, QStringLiteral("I10"), QStringLiteral("vProd"), 3, 15, 1, valor(p.vProd),
                 QStringLiteral("Valor bruto do produto"));
    g.wCampo(T::tcStr, QStringLiteral("I11"), QStringLiteral("indRegra"), 1, 1, 1,
             codigos::IndRegra.codigo(p.indRegra), QStringLiteral("Regra de cálculo"));
    g.wCampo(T::tcDe2, QStringLiteral("I12"), QStringLiteral("vDesc"), 3, 15, 0, valor(p.vDesc),
             QStringLiteral("Valor do desconto"));
    g.wCampo(T::tcDe2, QStringLiteral("I13"), QStringLiteral("vOutro"), 3, 15, 0, valor(p.vOutro),
             QStringLiteral("Outras despesas acessórias"));
    // Net value and the shares of subtotal discount and surcharge are results, so like vProd they
    // appear in the complete document alone.
    if (m_completo) {
        g.wCampo(T::tcDe2, QStringLiteral("I14"), QStringLiteral("vItem"), 3, 15, 1, valor(p.vItem),
                 QStringLiteral("Valor líquido do item"));
        g.wCampo(T::tcDe2, QStringLiteral("I15"), QStringLiteral("vRatDesc"), 3, 15, 0, valor(p.vRatDesc),
                 QStringLiteral("Rateio do desconto sobre o subtotal"));
        g.wCampo(T::tcDe2, QStringLiteral("I16"), QStringLiteral("vRatAcr"), 3, 15, 0, valor(p.vRatAcr),
                 QStringLiteral("Rateio do acréscimo sobre o subtotal"));
    }
    // Depends on neither mode nor version, unlike the document's own obsFisco in gerarInfAdic. No
    // entries, no group.
    for (const TobsFiscoDetCollectionItem& obs : p.obsFiscoDet) {
        g.wGrupo(QStringLiteral("obsFiscoDet") + Atributo(QStringLiteral("xCampoDet"), obs.xCampoDet),
                 QStringLiteral("I18"));
        g.wCampo(T::tcStr, QStringLiteral("I19"), QStringLiteral("xTextoDet"), 1, 60, 1, obs.xTextoDet,
                 QStringLiteral("Texto da observação do Fisco"));
        g.wGrupo(QStringLiteral("/obsFiscoDet"));
    }
    // The cast gives the QVariant a 64-bit integer, matching the tcInt64 field type whatever the
    // declared type of cANP.
    if (desde010)
        g.wCampo(T::tcInt64, QStringLiteral("I20"), QStringLiteral("cANP"), 9, 9, 0, qint64(p.cANP),
                 QStringLiteral("Código de produto da ANP"));
    g.wGrupo(QStringLiteral("/prod"));
}

// An item is taxed either by ICMS or by ISSQN, never both here; the PIS and COFINS groups follow
// in either case, each with its ST variant right after it.
void TCFeW::gerarImposto(const TDetCollectionItem& det) {
    const TImposto& i = det.Imposto;
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("imposto"), QStringLiteral("M01"));
    g.wCampo(T::tcDe2, QStringLiteral("M02"), QStringLiteral("vItem12741"), 3, 15, 0, valor(i.vItem12741),
             QStringLiteral("Valor aproximado dos tributos do item"));
    // The nature of operation marks a service. With cNatOp 0 the item goes to ICMS, and any ISSQN
    // values in it are ignored; with cNatOp 1 the ICMS data are ignored instead.
    if (i.ISSQN.cNatOp <= 0)
        gerarICMS(i.ICMS, det.nItem);
    else
        gerarISSQN(i.ISSQN);
    // The braces fill TValoresContribuicao by position, so the amount comes third, before the
    // quantity fields.
    gerarContribuicao(g, m_completo, kPIS,
                      {codigos::CSTPIS.codigo(i.PIS.CST), i.PIS.vBC, i.PIS.pPIS, i.PIS.vPIS, i.PIS.qBCProd,
                       i.PIS.vAliqProd});
    // The empty string fills the CST position, which the ST function does not read.
    gerarContribuicaoST(
        g, m_completo, kPISST,
        {QString(), i.PISST.vBc, i.PISST.pPis, i.PISST.vPIS, i.PISST.qBCProd, i.PISST.vAliqProd});
    gerarContribuicao(g, m_completo, kCOFINS,
                      {codigos::CSTCOFINS.codigo(i.COFINS.CST), i.COFINS.vBC, i.COFINS.pCOFINS,
                       i.COFINS.vCOFINS, i.COFINS.qBCProd, i.COFINS.vAliqProd});
    gerarContribuicaoST(g, m_completo, kCOFINSST,
                        {QString(), i.COFINSST.vBC, i.COFINSST.pCOFINS, i.COFINSST.vCOFINS,
                         i.COFINSST.qBCProd, i.COFINSST.vAliqProd});
    g.wGrupo(QStringLiteral("/imposto"));
}

// The issuer's regime is looked at first and selects which code counts, CST or CSOSN; the other is
// ignored. That code then picks one inner group, and nItem serves just to name the item in an
// alert.
void TCFeW::gerarICMS(const TICMS& icms, int nItem) {
    using C = TCSTIcms;
    using SN = TCSOSNIcms;
    TGerador& g = Gerador;
    auto orig = [&] {
        g.wCampo(T::tcStr, QStringLiteral("N06"), QStringLiteral("Orig"), 1, 1, 1,
                 codigos::Origem.codigo(icms.orig), QStringLiteral("Origem da mercadoria"));
    };
    auto cst = [&] {
        g.wCampo(T::tcStr, QStringLiteral("N07"), QStringLiteral("CST"), 2, 2, 1,
                 codigos::CSTICMS.codigo(icms.CST), QStringLiteral("Tributação do ICMS"));
    };
    auto csosn = [&] {
        g.wCampo(T::tcStr, QStringLiteral("N10"), QStringLiteral("CSOSN"), 3, 3, 1,
                 codigos::CSOSN.codigo(icms.CSOSN),
                 QStringLiteral("Código de situação da operação no Simples Nacional"));
    };
    // The rate is written in both modes, the tax amount in complete mode alone.
    auto aliquota = [&] {
        g.wCampo(T::tcDe2, QStringLiteral("N08"), QStringLiteral("pICMS"), 3, 5, 1, valor(icms.pICMS),
                 QStringLiteral("Alíquota efetiva do ICMS"));
        if (m_completo)
            g.wCampo(T::tcDe2, QStringLiteral("N09"), QStringLiteral("vICMS"), 3, 15, 1, valor(icms.vICMS),
                     QStringLiteral("Valor do ICMS"));
    };
    // Opens the group, runs the callable that writes its fields and closes it under the same name,
    // so each case needs to list its fields and nothing else.
    auto grupo = [&](const QString& nome, const char* id, auto&& campos) {
        g.wGrupo(nome, QLatin1String(id));
        campos();
        g.wGrupo(QLatin1Char('/') + nome);
    };

    // A code with no group for the issuer's regime would leave the item's ICMS empty: said, with the item.
    auto foraDoRegime = [&](const QString& codigo) {
        // An empty code leaves text such as "CST " with a blank at the end, which is how it is
        // recognised. For item 3 the alert then reads: Item 3: CST (vazio) não se aplica ao regime
        // tributário do emitente.
        const QString vazio = QStringLiteral("(vazio)");
        g.wAlerta(QStringLiteral("N01"), QStringLiteral("ICMS"), QStringLiteral("Grupo do ICMS"),
                  QStringLiteral("Item %1: %2 não se aplica ao regime tributário do emitente")
                      .arg(nItem)
                      .arg(codigo.endsWith(QLatin1Char(' ')) ? codigo + vazio : codigo));
    };
    g.wGrupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
    // RTRegimeNormal alone uses CST. Any other value of cRegTrib, including one that was never
    // chosen, takes the CSOSN path.
    if (m_cfe.Emit.cRegTrib == TRegTrib::RTRegimeNormal) {
        switch (icms.CST) {
        // The group is named after one code but serves all of these: CST 20 is written as ICMS00
        // with CST 20 inside. They have in common that rate and amount are stated.
        case C::cst00:
        case C::cst20:
        case C::cst90:
        case C::cst01:
        case C::cst12:
        case C::cst13:
        case C::cst14:
        case C::cst21:
        case C::cst72:
        case C::cst73:
        case C::cst74:
            grupo(QStringLiteral("ICMS00"), "N02", [&] {
                orig();
                cst();
                aliquota();
            });
            break;
        // These codes state origin and CST without rate or amount; pICMS and vICMS in the data are
        // not written.
        case C::cst30:
        case C::cst40:
        case C::cst41:
        case C::cst50:
        case C::cst60:
        case C::cst61:
            grupo(QStringLiteral("ICMS40"), "N03", [&] {
                orig();
                cst();
            });
            break;
        // Raises an alert and writes no inner group, so the outer ICMS group is still closed
        // properly and the rest of the item follows.
        default:
            foraDoRegime(QStringLiteral("CST %1").arg(codigos::CSTICMS.codigo(icms.CST)));
            break;
        }
    } else {
        switch (icms.CSOSN) {
        case SN::csosn102:
        case SN::csosn300:
        case SN::csosn400:
        case SN::csosn500:
            grupo(QStringLiteral("ICMSSN102"), "N04", [&] {
                orig();
                csosn();
            });
            break;
        // The one CSOSN here that states a rate, and in complete mode an amount.
        case SN::csosn900:
            grupo(QStringLiteral("ICMSSN900"), "N05", [&] {
                orig();
                csosn();
                aliquota();
            });
            break;
        default:
            foraDoRegime(QStringLiteral("CSOSN %1").arg(codigos::CSOSN.codigo(icms.CSOSN)));
            break;
        }
    }
    g.wGrupo(QStringLiteral("/ICMS"));
}

// Called for items with a positive cNatOp. Writes nothing when deductions, base, rate and tax are
// all zero or less.
void TCFeW::gerarISSQN(const TISSQN& i) {
    if (!algumPositivo({i.vDeducISSQN, i.vBC, i.vAliq, i.vISSQN}))
        return;
    TGerador& g = Gerador;
    g.wGrupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
    g.wCampo(T::tcDe2, QStringLiteral("U02"), QStringLiteral("vDeducISSQN"), 3, 15, 1, valor(i.vDeducISSQN),
             QStringLiteral("Valor das deduções do ISSQN"));
    if (m_completo)
        g.wCampo(T::tcDe2, QStringLiteral("U03"), QStringLiteral("vBC"), 3, 15, 1, valor(i.vBC),
                 QStringLiteral("Base de cálculo do ISSQN"));
    g.wCampo(T::tcDe2, QStringLiteral("U04"), QStringLiteral("vAliq"), 5, 5, 1, valor(i.vAliq),
             QStringLiteral("Alíquota do ISSQN"));
    if (m_completo)
        g.wCampo(T::tcDe2, QStringLiteral("U05"), QStringLiteral("vISSQN"), 3, 15, 1, valor(i.vISSQN),
                 QStringLiteral("Valor do ISSQN"));
    g.wCampo(T::tcInt, QStringLiteral("U06"), QStringLiteral("cMunFG"), 7, 7, 0, i.cMunFG,
             QStringLiteral("Município do fato gerador"));
    // Zero means that no municipality was given; other numbers must pass the check of municipality
    // codes.
    if (i.cMunFG != 0 && !OrtaDFeUtil::ValidarMunicipio(i.cMunFG))
        g.wAlerta(QStringLiteral("U06"), QStringLiteral("cMunFG"),
                  QStringLiteral("Município do fato gerador"), QStringLiteral("Conteúdo inválido"));
    g.wCampo(T::tcStr, QStringLiteral("U07"), QStringLiteral("cListServ"), 5, 5, 0, i.cListServ,
             QStringLiteral("Item da lista de serviços"));
    // The option is tested first, so the list is not consulted when checking is off, and a blank
    // item is accepted. Otherwise 14.01 is reduced to its digits and looked up as the number 1401.
    if (Opcoes.ValidarListaServicos && !i.cListServ.trimmed().isEmpty() &&
        !OrtaDFeUtil::ValidarCListServ(OrtaUtil::OnlyNumber(i.cListServ).toInt()))
        g.wAlerta(QStringLiteral("U07"), QStringLiteral("cListServ"),
                  QStringLiteral("Item da lista de serviços"), QStringLiteral("Conteúdo inválido"));
    g.wCampo(T::tcStr, QStringLiteral("U08"), QStringLiteral("cServTribMun"), 20, 20, 0, i.cServTribMun,
             QStringLiteral("Código de tributação municipal"));
    g.wCampo(T::tcInt, QStringLiteral("U09"), QStringLiteral("cNatOp"), 2, 2, 1, i.cNatOp,
             QStringLiteral("Natureza da operação do ISSQN"));
    g.wCampo(T::tcStr, QStringLiteral("U10"), QStringLiteral("indIncFisc"), 1, 1, 1,
             codigos::IndIncentivo.codigo(i.indIncFisc), QStringLiteral("Incentivo fiscal do ISSQN"));
    g.wGrupo(QStringLiteral("/ISSQN"));
}

// Outside complete mode what can remain is the subtotal discount or surcharge and vCFeLei12741.
void TCFeW::gerarTotal() {
    const TTotal& t = m_cfe.Total;
    TGerador& g = Gerador;
    // Fixes type and sizes for all totals. Identifiers and tags are plain ASCII, but the
    // descriptions have accents and need the UTF-8 conversion of s.
    auto campo = [&](const char* id, const char* tag, Currency v, int ocorrencias, const char* descricao) {
        g.wCampo(T::tcDe2, QLatin1String(id), QLatin1String(tag), 3, 15, ocorrencias, valor(v), s(descricao));
    };
    g.wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    const TICMSTot& icms = t.ICMSTot;
    // One positive total brings in all eight fields, zeros included: with just vProd at 10, vICMS
    // and the others are passed with 0.
    if (m_completo && algumPositivo({icms.vICMS, icms.vProd, icms.vDesc, icms.vPIS, icms.vCOFINS, icms.vPISST,
                                     icms.vCOFINSST, icms.vOutro})) {
        g.wGrupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
        campo("W03", "vICMS", icms.vICMS, 1, "Valor total do ICMS");
        campo("W04", "vProd", icms.vProd, 1, "Valor total dos produtos");
        campo("W05", "vDesc", icms.vDesc, 1, "Valor total dos descontos");
        campo("W06", "vPIS", icms.vPIS, 1, "Valor total do PIS");
        campo("W07", "vCOFINS", icms.vCOFINS, 1, "Valor total da COFINS");
        campo("W08", "vPISST", icms.vPISST, 1, "Valor total do PIS-ST");
        campo("W09", "vCOFINSST", icms.vCOFINSST, 1, "Valor total da COFINS-ST");
        campo("W10", "vOutro", icms.vOutro, 1, "Valor total de outras despesas");
        g.wGrupo(QStringLiteral("/ICMSTot"));
    }
    // Stands between the two groups of totals because the order of the fields is W11 after ICMSTot
    // and before ISSQNtot.
    if (m_completo)
        campo("W11", "vCFe", t.vCFe, 1, "Valor total do CF-e");
    const TISSQNtot& iss = t.ISSQNtot;
    if (m_completo && algumPositivo({iss.vBC, iss.vISS, iss.vPIS, iss.vCOFINS, iss.vPISST, iss.vCOFINSST})) {
        g.wGrupo(QStringLiteral("ISSQNtot"), QStringLiteral("W12"));
        campo("W13", "vBC", iss.vBC, 1, "Base de cálculo do ISSQN");
        campo("W14", "vISS", iss.vISS, 1, "Valor total do ISSQN");
        campo("W15", "vPIS", iss.vPIS, 1, "Valor total do PIS sobre serviços");
        campo("W16", "vCOFINS", iss.vCOFINS, 1, "Valor total da COFINS sobre serviços");
        campo("W17", "vPISST", iss.vPISST, 1, "Valor total do PIS-ST sobre serviços");
        campo("W18", "vCOFINSST", iss.vCOFINSST, 1, "Valor total da COFINS-ST sobre serviços");
        g.wGrupo(QStringLiteral("/ISSQNtot"));
    }
    const TDescAcrEntr& da = t.DescAcrEntr;
    // Either value opens the group. Both are passed with 0 occurrences, since a sale may have a
    // discount without a surcharge or the reverse.
    if (algumPositivo({da.vDescSubtot, da.vAcresSubtot})) {
        g.wGrupo(QStringLiteral("DescAcrEntr"), QStringLiteral("W19"));
        campo("W20", "vDescSubtot", da.vDescSubtot, 0, "Desconto sobre o subtotal");
        campo("W21", "vAcresSubtot", da.vAcresSubtot, 0, "Acréscimo sobre o subtotal");
        g.wGrupo(QStringLiteral("/DescAcrEntr"));
    }
    campo("W22", "vCFeLei12741", t.vCFeLei12741, 1, "Valor aproximado dos tributos do CF-e");
    g.wGrupo(QStringLiteral("/total"));
}

void TCFeW::gerarPagto() {
    TGerador& g = Gerador;
    const TMPCollection& pagto = m_cfe.Pagto;
    g.wGrupo(QStringLiteral("pgto"), QStringLiteral("WA01"));
    // Payments are written in the order of the collection; several entries with the same cMP stay
    // separate.
    for (const TMPCollectionItem& mp : pagto) {
        g.wGrupo(QStringLiteral("MP"), QStringLiteral("WA02"));
        g.wCampo(T::tcStr, QStringLiteral("WA03"), QStringLiteral("cMP"), 2, 2, 0,
                 codigos::CodigoMP.codigo(mp.cMP), QStringLiteral("Código do meio de pagamento"));
        g.wCampo(T::tcDe2, QStringLiteral("WA04"), QStringLiteral("vMP"), 3, 15, 1, valor(mp.vMP),
                 QStringLiteral("Valor do meio de pagamento"));
        g.wCampo(T::tcInt, QStringLiteral("WA05"), QStringLiteral("cAdmC"), 3, 3, 0, mp.cAdmC,
                 QStringLiteral("Credenciadora do cartão"));
        // WA07 belongs inside MP although its number is higher than that of vTroco, WA06, which
        // stands after the loop. The nesting decides the order, not the numbers.
        if (m_cfe.infCFe.versaoDadosEnt >= kVersao009)
            g.wCampo(T::tcStr, QStringLiteral("WA07"), QStringLiteral("cAut"), 1, 20, 0, mp.cAut,
                     QStringLiteral("Número da autorização"));
        g.wGrupo(QStringLiteral("/MP"));
    }
    // Ten payments pass and eleven raise an alert; as with the items, none is dropped from the
    // text.
    if (pagto.Count() > 10)
        g.wAlerta(QStringLiteral("WA02"), QStringLiteral("MP"), QStringLiteral("Meio de pagamento"),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    // Change is one value for the whole sale, so it is held by the collection and not by a
    // payment.
    if (m_completo)
        g.wCampo(T::tcDe2, QStringLiteral("WA06"), QStringLiteral("vTroco"), 3, 15, 1, valor(pagto.vTroco),
                 QStringLiteral("Valor do troco"));
    g.wGrupo(QStringLiteral("/pgto"));
}

// The place of the tax authority's notes depends on the layout: up to kVersao007 they come from
// InfAdic and go inside infAdic, from kVersao008 on they come from the document itself and follow
// that group. Both need complete mode.
void TCFeW::gerarInfAdic() {
    TGerador& g = Gerador;
    const TInfAdic& inf = m_cfe.InfAdic;
    const Currency versao = m_cfe.infCFe.versaoDadosEnt;
    if (!inf.infCpl.trimmed().isEmpty() || inf.obsFisco.Count() > 0) {
        g.wGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
        {
            // The taxpayer's text keeps its own spacing.
            TRestaura espacos(g.Opcoes.RetirarEspacos, false);
            // The braces around this call end the override as soon as the field is written, so
            // GerarObsFisco below runs with the option as it was before.
            g.wCampo(T::tcStr, QStringLiteral("Z02"), QStringLiteral("infCpl"), 1, 5000, 0, inf.infCpl,
                     QStringLiteral("Informações complementares"));
        }
        if (m_completo && versao <= kVersao007)
            GerarObsFisco(g, inf.obsFisco, {"Z03", "Z04", "Z05"});
        g.wGrupo(QStringLiteral("/infAdic"));
    }
    // Outside the test above, so these notes are reached even when there is no infAdic group.
    if (m_completo && versao >= kVersao008)
        GerarObsFisco(g, m_cfe.obsFisco, {"ZA01", "ZA02", "ZA03"});
}

// The option decides whether the signature group is written; taSempre and taNunca do not look at
// the signature data.
void TCFeW::gerarAssinatura() {
    const dfeSignature::TSignature& a = m_cfe.signature;
    // Starting from false means that an option value without a case writes no signature.
    bool gerar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case TOrtaTagAssinatura::taSempre:
        gerar = true;
        break;
    case TOrtaTagAssinatura::taNunca:
        gerar = false;
        break;
    case TOrtaTagAssinatura::taSomenteSeAssinada:
        gerar = Assinada(a);
        break;
    case TOrtaTagAssinatura::taSomenteParaNaoAssinada:
        // All three parts must be empty. A signature that has a digest but no certificate does not
        // count as unsigned, so this option writes nothing for it.
        gerar = a.DigestValue.isEmpty() && a.SignatureValue.isEmpty() && a.X509Certificate.isEmpty();
        break;
    }
    // The Id passed here is the one gerarInfCFe writes as an attribute in complete mode, so that
    // the signature can point to that group.
    if (gerar)
        GerarAssinatura(Gerador, m_cfe.signature, m_cfe.infCFe.ID);
}

} // namespace ortaga::fiscal::sat
