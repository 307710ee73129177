/*
 * Builds the NFC-e document of a stored receipt in two stages: lerDadosNFCe gathers the receipt,
 * its sale, company, customer, items and payments into a DadosNFCe, and preencherNFCe turns that
 * into the component's TNFe without touching the database. GerarNFCe runs the second stage inside
 * the component, sets up the printout and has the XML generated. While the items are filled, a
 * SomasNFCe collects what the receipt's header does not supply, such as relief, poverty fund and
 * tax burden. The totals and then the notes read those sums, so items, totals and notes must stay
 * in that order.
 */
#include "NFCeRecibo.h"

#include "AuxiliaresProduto.h"
#include "Contadores.h"
#include "EstadosVenda.h"
#include "GravaLog.h"
#include "ItensVenda.h"
#include "OrtaDFeUtil.h"
#include "OrtaNFeDANFEClass.h"
#include "OrtaNFeNotasFiscais.h"
#include "PosFiscalInterno.h"
#include "Rateio.h"
#include "Schema.h"

namespace ortaga::pos_fiscal {

using namespace fiscal;
using namespace fiscal::nfe;
namespace Conversao = fiscal::OrtaDFe::Conversao;

namespace {

const QString Homologacao =
    QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
// Set as the note to the tax authority once an item has CST 20; see preencherIcmsItem and
// informacoesNFCe.
const QString CreditoPresumido = QStringLiteral(
    "Crédito presumido na base de cálculo do ICMS 77,5% de acordo com a resolução nº 004 de 17 de "
    "janeiro de 2017");

// Blanks and "(", ")", ",", "-", ".", "/" taken out.
QString tiraPontos(const QString& s) {
    QString r;
    for (QChar c : s)
        if (!c.isSpace() && !QStringLiteral("(),-./").contains(c))
            r += c;
    return r;
}

// Text that is not a whole number gives 0 instead of an error: " 12 " gives 12, "12A" gives 0.
int inteiroOuZero(const QString& s) {
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// value x rate / 100 at 2 places.
Currency taxa(Currency valor, Currency aliquota, pos::Arredondamento r) {
    // A zero value or rate needs no division. Otherwise 150.00 at 2% gives 150 x 2 / 100 = 3.00,
    // with ties settled by the rounding mode the caller picks.
    if (valor.isZero() || aliquota.isZero())
        return Currency();
    return pos::quinhao(valor, aliquota, cem(), r);
}

QString reais(Currency v) {
    return QStringLiteral("R$ ") + v.rounded(2).toBrazilian(2);
}

QString numero(Currency v) {
    return v.rounded(2).toBrazilian(2);
}

// part / whole x 100, "(12,34%)"; 0 when the whole is 0.
QString percentualDe(Currency parte, Currency todo) {
    // 5.00 of 40.00 is 5 x 100 / 40 = 12.5, shown as "(12,50%)". The zero test keeps the whole
    // from becoming a zero divisor.
    const Currency p =
        todo.isZero() ? Currency() : pos::quinhao(parte, cem(), todo, pos::Arredondamento::MeioLongeDoZero);
    return QStringLiteral("(") + numero(p) + QStringLiteral("%)");
}

// The notes use ";" as separator between their parts. It is added only after existing text, so a
// note never begins with one.
void separar(QString& s) {
    if (!s.trimmed().isEmpty())
        s += QLatin1Char(';');
}

// The stored text is the origin digit followed by the CST, so the code is taken from the second
// character: "060" gives "60". A bare "60" would yield "0", which is not in the table and gives
// cstVazio.
TCSTIcms cstIcms(const QString& cst) {
    static const QMap<QString, TCSTIcms> tabela{
        {"00", TCSTIcms::cst00}, {"10", TCSTIcms::cst10}, {"20", TCSTIcms::cst20}, {"30", TCSTIcms::cst30},
        {"40", TCSTIcms::cst40}, {"41", TCSTIcms::cst41}, {"45", TCSTIcms::cst45}, {"50", TCSTIcms::cst50},
        {"51", TCSTIcms::cst51}, {"60", TCSTIcms::cst60}, {"70", TCSTIcms::cst70}, {"80", TCSTIcms::cst80},
        {"81", TCSTIcms::cst81}, {"90", TCSTIcms::cst90}};
    return tabela.value(cst.mid(1, 2), TCSTIcms::cstVazio);
}

// An unknown code gives no value, so that the caller can leave the document's field as it was.
std::optional<TCSOSNIcms> csosn(const QString& s) {
    static const QMap<QString, TCSOSNIcms> tabela{
        {"101", TCSOSNIcms::csosn101}, {"102", TCSOSNIcms::csosn102}, {"103", TCSOSNIcms::csosn103},
        {"201", TCSOSNIcms::csosn201}, {"202", TCSOSNIcms::csosn202}, {"203", TCSOSNIcms::csosn203},
        {"300", TCSOSNIcms::csosn300}, {"400", TCSOSNIcms::csosn400}, {"500", TCSOSNIcms::csosn500},
        {"900", TCSOSNIcms::csosn900}};
    const auto it = tabela.constFind(s.trimmed());
    return it == tabela.cend() ? std::nullopt : std::optional(*it);
}

// "01".."09" and "49", "99" by position in the enumeration (pis01..pis09, pis49 .. pis99).
template <typename E> std::optional<E> cstPisCofins(const QString& s, E e49, E e99) {
    // The cast relies on the enumeration starting at code 01 without gaps up to 09: "07" becomes
    // position 6. The length test keeps "7" and "007" out. 49 and 99 are passed in because their
    // positions don't follow from the number.
    const QString t = s.trimmed();
    const int n = inteiroOuZero(t);
    if (t.size() == 2 && n >= 1 && n <= 9)
        return E(n - 1);
    if (t == QLatin1String("49"))
        return e49;
    if (t == QLatin1String("99"))
        return e99;
    return std::nullopt;
}

struct Procon {
    const char* uf;
    QStringList linhas; // "%1" is the agency's address setting
};

// Built once, on the first call. A state that is not listed gets no consumer protection lines.
const QList<Procon>& procons() {
    static const QList<Procon> t{
        {"AC",
         {"Procon/AC  Av. Ceará, nº 823", "Cadeia Velha CEP: 69905-066",
          "Fones: 3223-7000/3223-3004/151/3223-3261/3223-7232", "E-mail: %1"}},
        {"AL",
         {"PROCON/AL Rua Oldenburgo da Silva Paranhos, 341", "Farol, Maceió/AL",
          "CEP: 57055-320 Telefone (82)3315-3796",
          "Atendimento ao publico para todo o Estado:", "151 - Ligação Gratuita", "E-mail: %1"}},
        {"AP", {"PROCON-AP Av. Henrique Galúcio, 1155B", "Central, Macapá - AP", "Fone: (96) 33121-022/151"}},
        {"BA", {"PROCON-BA (Central) Rua Carlos Gomes, 746 ", "Centro - Fone: (71) 3116-8517", "%1"}},
        {"DF", {"PROCON DF-SCS VENANCIO 2000 BL B-60 SALA 240 TELEFONE: 151"}},
        {"ES",
         {"PROCON-ES Avenida Jerônimo Monteiro, nº 935 - Centro",
          "CEP: 29.010-003 - Vitória / Espírito Santo", "Tel.: 151"}},
        {"GO",
         {"PROCON-GO Rua 8, n. 242 - QD. 5 LT. 36",
          "Edifício Torres, Setor Central, Goiânia-GO, CEP: 74013-030", "Disque Denúncia: 151"}},
        {"MT",
         {"PROCON-MT: Av. Hist. Rubens de Mendonça (Av. do CPA), nº 917,",
          "Bairro Araés, Ed. Executive Center, CEP 78008-000. Fone: 151"}},
        {"MG",
         {"PROCON Uberaba/MG Rua Leopoldino de Oliveira, 2976", "Centro - CEP: 38015-000",
          "Fone: 34-3333-7666", "E-mail: %1"}},
        {"PA",
         {"PROCON-PA Tv. Lomas Valentinas, 1150", "Pedreira - Belém/PA - CEP: 66093-671",
          "Fone: (91) 3073-2827", "E-mail: %1"}},
        {"PB",
         {"PROCON/PB - PARQUE SOLON DE LUCENA 234;",
          "CENTRO - CEP 58013-131 TELEFONE 83 32186959 OU DISQUE 151"}},
        {"PR",
         {"PROCON/PR-%1 (0800)41-1512;", "R. Alameda Cabral, 184, Centro, Curitiba/PR;",
          "CEP 80410-210, FAX(41)3219-7400"}},
        {"PE",
         {"PROCON-PE Rua Carlos Porto Carneiro, 156", "Bairro Derby - Fone: 81 3355-3290 ou 0800 2811 311"}},
        {"RJ",
         {"PROCON-RJ: tel. 151, end. Av. Rio Branco, 25 - 5º andar, Centro/RJ;",
          "CODECON: tel. 0800 282 7060, end. R. da Alfândega, 8 – Centro/RJ"}},
        {"RN", {"PROCON Natal R. Seridó, 355 - Petrópolis;", "Natal/RN-Fones:(84)3232-9050/9051"}},
        {"RS",
         {"PROCON-RS Rua Sete de Setembro, 539", "Porto Alegre - RS CEP: 90010-190", "Fone: 3287 6200"}},
        {"SC",
         {"PROCON-SC R. Trajano, 81", "Centro, Florianópolis - SC CEP: 88010-010", "Fone: (48) 3665-9088",
          "E-mail: %1"}},
        {"SE",
         {"PROCON-SE Praça Camerino, 45,", "Centro, Aracaju/SE, CEP: 49010-220", "Telefone: (79) 3211-3383",
          "E-mail: %1"}},
        {"SP", {"PROCON-SP Poupatempo Se Praca do. Carmo, s/n-Centro", "Telefone: 0800-772-3633"}},
    };
    return t;
}

// The item's ICMS: relief, the regime's situation and rate, the poverty fund and the single-phase tax.
void preencherIcmsItem(TDetCollectionItem& det, const ItemNFCe& i, const EmpresaNFCe& e, SomasNFCe& somas) {
    TImposto& imp = det.Imposto;
    const TProd& p = det.Prod;
    TICMS& icms = imp.ICMS;
    // The benefit code alone decides whether relief is calculated. lerItensNFCe looks the internal
    // rate up under the same condition, so the two tests must change together.
    if (!i.codBeneficio.trimmed().isEmpty()) {
        // The reason is cast to an enumeration below, so a missing one or one outside 0 to 13 has
        // to stop the receipt here.
        if (!i.motivoDesoneracao || *i.motivoDesoneracao < 0 || *i.motivoDesoneracao > 13)
            throw Erro(
                QStringLiteral("Motivo de desoneração do ICMS inválido no produto %1.").arg(i.produto));
        // The relief divides by 100 minus this rate: 100% would divide by zero and more would turn
        // the relief negative.
        if (e.aliquotaInterna >= cem())
            throw Erro(
                QStringLiteral("Alíquota interna de ICMS de %1% não permite calcular o ICMS desonerado do "
                               "produto %2.")
                    .arg(numero(e.aliquotaInterna))
                    .arg(i.produto));
        // With a total of 80.00 and an internal rate of 20%, the relief is 80 x 20 / 80 = 20.00:
        // the tax that would have been contained in a price of 100.00.
        icms.motDesICMS = TpcnMotivoDesoneracaoICMS(*i.motivoDesoneracao);
        // TOTAL / (1 - rate) x rate, as TOTAL x rate / (100 - rate).
        icms.vICMSDeson = e.aliquotaInterna.isZero()
                              ? Currency()
                              : pos::quinhao(i.total, e.aliquotaInterna, cem() - e.aliquotaInterna,
                                             pos::Arredondamento::MeioLongeDoZero);
        // preencherNFCe takes this sum off the document's total.
        somas.icmsDeson += icms.vICMSDeson;
    }

    // CRT 1 and 4 use the Simples Nacional fields (CSOSN); the other values, 2 included, are
    // treated as the normal regime and use the CST.
    const bool simples = e.crt == 1 || e.crt == 4;
    if (!simples) {
        const TCSTIcms cst = cstIcms(i.cst);
        if (cst != TCSTIcms::cstVazio)
            icms.CST = cst;
        icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
        // Reduced base: the tax is worked out again from the stored base and rate, so 50.00 at 18%
        // gives 9.00, whereas the other situations copy the item's stored ICMS. The reduction
        // percentage is stated only here; the other branch sets it to zero.
        if (cst == TCSTIcms::cst20) {
            icms.pICMS = i.aliqIcms;
            icms.pRedBC = i.reducaoBase;
            icms.vBC = i.baseIcms;
            icms.vICMS = icms.pICMS * icms.vBC / cem();
            somas.creditoPresumido = CreditoPresumido;
        } else {
            icms.vBC = i.baseIcms;
            icms.pICMS = i.aliqIcms;
            icms.vICMS = i.valorIcms;
            icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
            icms.pMVAST = icms.pRedBCST = icms.vBCST = icms.pICMSST = icms.vICMSST = icms.pRedBC = Currency();
        }
        // The poverty fund is charged only under these situations, and then only if the company
        // collects it and the item has a rate above zero.
        const bool comFcp = cst == TCSTIcms::cst00 || cst == TCSTIcms::cst10 || cst == TCSTIcms::cst20 ||
                            cst == TCSTIcms::cst51 || cst == TCSTIcms::cst70 || cst == TCSTIcms::cst90;
        if (comFcp && e.recolheFcp && i.fcp > Currency()) {
            // The fund uses the ICMS base, so this block must come after the branches that set
            // vBC. A base of 100.00 at 2% gives 2.00, which is also written into the item's
            // additional text.
            icms.vBCFCP = icms.vBC;
            icms.pFCP = i.fcp;
            icms.vFCP = taxa(icms.vBC, icms.pFCP, pos::Arredondamento::MeioLongeDoZero);
            somas.fcp += icms.vFCP;
            det.infAdProd += QStringLiteral(" / ") + QStringLiteral(" Base FCP=") + reais(icms.vBCFCP) +
                             QStringLiteral(" / ") + QStringLiteral(" Perc. FCP=") + numero(icms.pFCP) +
                             QStringLiteral("%") + QStringLiteral(" / ") + QStringLiteral("Val. FCP=") +
                             reais(icms.vFCP);
        }
    }
    // Origin 0, and a value outside 1 to 8, becomes national goods; the range test keeps the cast
    // within the enumeration.
    icms.orig = i.origem >= 1 && i.origem <= 8 ? TOrigemMercadoria(i.origem) : TOrigemMercadoria::oeNacional;
    if (simples) {
        // Under Simples Nacional the item states only its CSOSN, and the ICMS amounts are written
        // as zero whatever the receipt's item holds.
        if (!i.monofasico) {
            if (const auto c = csosn(i.csosn))
                icms.CSOSN = *c;
            icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
            icms.pCredSN = icms.vCredICMSSN = icms.vBC = icms.pICMS = icms.vICMS = Currency();
            icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
            icms.pMVAST = icms.pRedBCST = icms.vBCST = icms.pICMSST = icms.vICMSST = icms.pRedBC = Currency();
        } else {
            // Goods whose single-phase tax was withheld earlier take CST 61 in place of a CSOSN.
            // The tax is per unit and not a percentage: 13 units at 1.25 give 16.25. The quantity
            // is read from det.Prod, so preencherItem must have set it before.
            icms.CST = TCSTIcms::cst61;
            icms.qBCMonoRet = p.qCom;
            icms.adRemICMSRet = i.adRemIcmsRet;
            icms.vICMSMonoRet =
                pos::quinhao(p.qCom, i.adRemIcmsRet, Currency::fromInt(1), pos::Arredondamento::ABNT);
            somas.monoRet += icms.vICMSMonoRet;
            somas.qBCMonoRet += icms.qBCMonoRet;
        }
    }
}

void preencherItem(TDetCollectionItem& det, const ItemNFCe& i, const DadosNFCe& d, bool primeiro,
                   SomasNFCe& somas) {
    // The product fields come first, since the ICMS step reads the quantity from them and the
    // item's total adds vProd. Each call adds its share to somas, so an item may be filled only
    // once per document.
    const EmpresaNFCe& e = d.empresa;
    TProd& p = det.Prod;
    p.nItem = i.item;
    // An item without a product (a null ID_PRODUTO reads as 0) still needs a code in the document.
    p.cProd = i.produto > 0 ? QString::number(i.produto) : QStringLiteral("CFOP9999");
    // "SEM GTIN" is the stated value for goods without a barcode number and stays unless the
    // company reports GTINs and the code qualifies.
    p.cEAN = QStringLiteral("SEM GTIN");
    p.cEANTrib = p.cEAN;
    if (e.informarGtin) {
        const QString b = i.codBarra;
        const QString inicio = b.left(3);
        const bool brasileiro = inicio == QLatin1String("789") || inicio == QLatin1String("790");
        // 789 and 790 are the GS1 prefixes of Brazil. Only such a code goes out as GTIN, for
        // example "7891234567895".
        if (b != QLatin1String("SEM GTIN") && b != QLatin1String("777") && !b.trimmed().isEmpty() &&
            brasileiro) {
            p.cEAN = b;
            p.cEANTrib = b;
        }
        // A code with another prefix goes into cBarra, while cEAN keeps "SEM GTIN".
        if (b != QLatin1String("SEM GTIN") && !brasileiro) {
            p.cBarra = b;
            p.cBarraTrib = b;
        }
    }
    // Outside production the first item must carry the fixed test text as its description; the
    // items after it keep their own.
    p.xProd = primeiro && d.ambiente != 0 ? Homologacao : i.descricao;
    p.NCM = i.ncm;
    p.EXTIPI.clear();
    p.setCFOP(i.cfop);
    p.uCom = i.unidade;
    p.uTrib = i.unidade;
    p.qCom = i.qtd;
    p.qTrib = i.qtd;
    p.vUnCom = i.preco.rounded(2).to<Decimal<10>>();
    p.vUnTrib = i.preco.to<Decimal<10>>();
    p.vProd = i.valorItem.rounded(2);
    p.vFrete = i.frete;
    somas.frete += i.frete;
    p.vSeg = Currency();
    // Discount and other charges go out without their sign: a stored -2.00 is written as 2.00.
    p.vDesc = i.desconto < Currency() ? -i.desconto : i.desconto;
    p.vOutro = i.outros < Currency() ? -i.outros : i.outros;
    p.CEST = i.cest;
    p.cBenef = i.codBeneficio;
    p.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;

    // Comes after the general product fields, because it replaces the taxable unit set there.
    if (i.combustivel) {
        p.comb.cProdANP = inteiroOuZero(i.anp);
        p.comb.descANP = QStringLiteral("GLP");
        p.uTrib = QStringLiteral("KG");
        p.comb.UFcons = e.uf;
        p.comb.pGLP = i.glp;
        p.comb.pGNn = i.gnn;
        p.comb.pGNi = i.gni;
        p.comb.vPart = i.pesoLiq;
    }

    TImposto& imp = det.Imposto;
    imp.vTotTrib = i.cargaAproximada();
    // The full burden goes into the totals, while the federal and state parts are kept apart for
    // the text that informacoesNFCe writes.
    somas.cargaAproximada += imp.vTotTrib;
    somas.federal += i.tribFederal();
    somas.estadual += i.tribEst;

    preencherIcmsItem(det, i, e, somas);

    TIBSCBS& ibs = imp.IBSCBS;
    if (e.reforma) {
        ibs.CST = Conversao::StrToCSTIBSCBS(i.cstIbs);
        ibs.cClassTrib = i.cTrib;
        TgIBSCBS& g = ibs.gIBSCBS;
        // Other charges enter the base and the discount leaves it: 100.00 less 10.00 plus 5.00
        // gives 95.00.
        g.vBC = i.outros + (i.valorItem - i.desconto);
        g.gIBSUF.pIBSUF = i.aliqIbs.to<Decimal<4>>();
        g.gIBSUF.vIBSUF = taxa(g.vBC, i.aliqIbs, pos::Arredondamento::ABNT);
        g.gCBS.pCBS = i.aliqCbs.to<Decimal<4>>();
        g.gCBS.vCBS = taxa(g.vBC, i.aliqCbs, pos::Arredondamento::ABNT);
        somas.cbs += g.gCBS.vCBS;
        // The whole IBS rate is stated in the state part, so the item's IBS equals that part and
        // somas.ibs serves for both totals.
        g.vIBS = g.gIBSUF.vIBSUF;
        somas.ibs += g.vIBS;
        // IBS and CBS are added on top of the product value, so this line must follow both
        // calculations.
        det.vItem = g.vIBS + p.vProd + g.gCBS.vCBS + imp.ISel.vIS;
    } else {
        // Without the reform setting the group is marked as absent and its sums receive nothing.
        ibs.CST = TCSTIBSCBS::cstNenhum;
        ibs.cClassTrib.clear();
    }

    // A code that cstPisCofins doesn't know leaves the situation as the component set it; base,
    // rate and value are copied all the same. COFINS below works alike.
    if (const auto c = cstPisCofins(i.cstPis, TCSTPis::pis49, TCSTPis::pis99))
        imp.PIS.CST = *c;
    imp.PIS.vBC = i.basePis;
    imp.PIS.pPIS = i.aliqPis;
    imp.PIS.vPIS = i.valorPis;
    if (const auto c = cstPisCofins(i.cstCofins, TCSTCofins::cof49, TCSTCofins::cof99))
        imp.COFINS.CST = *c;
    imp.COFINS.vBC = i.baseCofins;
    imp.COFINS.pCOFINS = i.aliqCofins;
    imp.COFINS.vCOFINS = i.valorCofins;
}

// dest and, for a delivery, the delivery place.
void destinatarioNFCe(TNFe& n, const DadosNFCe& d, bool entrega) {
    const EmpresaNFCe& e = d.empresa;
    // The issuer must be filled before this call: the delivery place falls back on its city.
    const TEmit& em = n.Emit;
    TDest& de = n.Dest;
    const QString cpf = tiraPontos(d.cpfNota).trimmed();
    // A CPF of eleven zeros stands for a consumer not identified and leaves the document number
    // out. Punctuation is removed first, so "000.000.000-00" is recognised too.
    if (!d.cpfNota.trimmed().isEmpty() && cpf != QLatin1String("00000000000"))
        de.CNPJCPF = cpf;
    de.EnderDest.cPais = 1058;
    de.EnderDest.xPais = QStringLiteral("BRASIL");
    de.ISUF.clear();
    const ClienteNFCe& c = d.cliente;
    // The sale's customer decides here, while the name comes from the receipt's own customer
    // record. A sale to the default customer has no address to state, so the company's city and
    // state are used.
    if (d.clienteVenda == d.clientePadrao) {
        de.xNome = c.razao.trimmed().isEmpty() ? QStringLiteral("CONSUMIDOR FINAL") : c.razao;
        de.EnderDest.cMun = e.idCidade;
        de.EnderDest.xMun = e.cidade;
        de.EnderDest.UF = e.uf;
    } else {
        de.xNome = c.razao;
        de.EnderDest.fone = tiraPontos(c.fone);
        de.EnderDest.CEP = inteiroOuZero(tiraPontos(c.cep));
        de.EnderDest.xLgr = c.endereco;
        de.EnderDest.nro = c.numero;
        de.EnderDest.xCpl = c.complemento;
        de.EnderDest.xBairro = c.bairro;
        de.EnderDest.cMun = c.codmun;
        de.EnderDest.xMun = c.municipio;
        de.EnderDest.UF = c.uf;
        // Reached only for a customer other than the default one, since the default has no
        // delivery address.
        if (entrega) {
            TEntrega& en = n.Entrega;
            en.CNPJCPF = tiraPontos(c.cnpj);
            en.xLgr = c.endereco;
            en.xCpl = c.complemento;
            en.nro = c.numero;
            en.xBairro = c.bairro;
            en.UF = c.uf;
            en.cMun = c.codmun;
            // The issuer's city code is a fallback only within the same state; elsewhere it would
            // contradict the state and the code stays 0.
            if (en.cMun == 0 && c.uf == e.uf)
                en.cMun = em.EnderEmit.cMun;
            en.xMun = c.municipio.isEmpty() ? em.EnderEmit.xMun.trimmed() : c.municipio;
            // The delivery place keeps the customer's state (it names where the goods go).
            if (en.UF.trimmed().isEmpty())
                en.UF = e.uf;
        }
    }
    de.indIEDest = TindIEDest::inNaoContribuinte;
}

// pag: the sale's payments (one cash payment when the document's total is not the sale's).
void pagamentosNFCe(TNFe& n, const DadosNFCe& d) {
    // Payments.
    if (d.total != d.totalVenda) {
        // For a receipt of 80.00 from a sale of 100.00, the sale's payments would add up to
        // 100.00. One cash payment of 80.00 keeps the payments equal to the receipt.
        TpagCollectionItem& p = n.pag.Add();
        p.tPag = TpcnFormaPagamento::fpDinheiro;
        p.vPag = d.total;
    } else {
        for (const PagamentoNFCe& pg : d.pagamentos) {
            // lerDadosNFCe already leaves such amounts out in its query; the test covers data
            // filled in another way.
            if (pg.valor <= Currency())
                continue;
            const QString tp = pg.tipo.trimmed().toUpper();
            // Payment letter to the document's form. The flag marks cards and instant payment,
            // which must also say whether the payment was integrated with the till; here it is
            // stated as not integrated.
            static const QMap<QString, std::pair<TpcnFormaPagamento, bool>> formas{
                {"D", {TpcnFormaPagamento::fpDinheiro, false}},
                {"Q", {TpcnFormaPagamento::fpCheque, false}},
                {"C", {TpcnFormaPagamento::fpCartaoCredito, true}},
                {"E", {TpcnFormaPagamento::fpCartaoDebito, true}},
                {"F", {TpcnFormaPagamento::fpCreditoLoja, false}},
                {"T", {TpcnFormaPagamento::fpOutro, false}},
                {"N", {TpcnFormaPagamento::fpOutro, false}},
                {"X", {TpcnFormaPagamento::fpOutro, false}},
                {"R", {TpcnFormaPagamento::fpValeRefeicao, false}},
                {"V", {TpcnFormaPagamento::fpOutro, false}},
                {"P", {TpcnFormaPagamento::fpPagamentoInstantaneo, true}},
                {"B", {TpcnFormaPagamento::fpBoletoBancario, false}}};
            // A letter outside the table adds no payment group. This includes a payment whose form
            // has no record, as its type reads as empty.
            const auto f = formas.constFind(tp);
            if (f == formas.cend())
                continue;
            TpagCollectionItem& p = n.pag.Add();
            p.tPag = f->first;
            // Cash takes the amount from the sale's DINHEIRO column and not the sum of the payment
            // rows; the change is stated separately in vTroco.
            p.vPag = tp == QLatin1String("D") ? d.dinheiro : pg.valor;
            if (f->second)
                p.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
        }
    }
    n.pag.vTroco = d.troco;
}

// infAdic: the notes to the consumer (observations, consumer protection, tax burden, program) and to the
// tax authority.
void informacoesNFCe(TNFe& n, const DadosNFCe& d, const InstalacaoNFCe& inst, const SomasNFCe& somas) {
    const EmpresaNFCe& e = d.empresa;
    // Reads the net total, relief and poverty fund, so the totals must be complete before this
    // call.
    const TICMSTot& t = n.Total.ICMSTot;
    QString cpl;
    if (!d.observacoes.trimmed().isEmpty()) {
        separar(cpl);
        cpl += d.observacoes.trimmed();
    }
    if (!e.obsNfce.trimmed().isEmpty()) {
        separar(cpl);
        cpl += e.obsNfce.trimmed();
    }
    const QStringList procon = linhasProcon(e.uf, inst.enderecoProcon.value(e.uf));
    if (!procon.isEmpty()) {
        separar(cpl);
        cpl += procon.join(QLatin1Char(';'));
    }
    // The percentages are taken over vNF, which is already reduced by the relief: 13.45 federal on
    // 100.00 reads "Fed R$13,45(13,45%)".
    separar(cpl);
    cpl += QStringLiteral("Val.Aprox.Impostos") + QStringLiteral(" Fed R$") + numero(somas.federal) +
           percentualDe(somas.federal, t.vNF) + QStringLiteral(";") + QStringLiteral("Val.Aprox.Impostos") +
           QStringLiteral(" Est R$") + numero(somas.estadual) + percentualDe(somas.estadual, t.vNF) +
           QStringLiteral(";") + QStringLiteral("Fonte: ") + d.fonteIbpt + QStringLiteral(" ") + d.chaveIbpt +
           QStringLiteral(" ") + d.versaoIbpt;
    if (t.vICMSDeson > Currency()) {
        separar(cpl);
        cpl += QStringLiteral("Valor ICMS Desonerado: ") + reais(t.vICMSDeson) + QStringLiteral(" ");
    }
    separar(cpl);
    cpl += QStringLiteral("Quibo PDV ") + QStringLiteral("versão: ") + inst.versao.trimmed() +
           QStringLiteral("  ") + inst.site;
    cpl += QStringLiteral(";") + QStringLiteral("Terminal: ") + d.terminal + QStringLiteral("  Usuário: ") +
           d.usuario;
    n.InfAdic.infCpl = cpl;

    // Starts from the presumed credit text, if an item set one, so separar adds a ";" only where
    // something precedes.
    QString fisco = somas.creditoPresumido;
    if (!e.obsFisco.trimmed().isEmpty()) {
        separar(fisco);
        fisco += e.obsFisco.trimmed();
    }
    if (t.vFCP > Currency()) {
        separar(fisco);
        fisco += QStringLiteral("Total FCP: ") + reais(t.vFCP);
    } else if (e.uf == QLatin1String("RJ")) {
        separar(fisco);
        fisco += QStringLiteral("Não incidência do FECP");
    }
    n.InfAdic.infAdFisco = fisco;
}

// The items of NFC-e `codigo` with their products' tax data; an item with a tax benefit brings the state's
// internal rate.
void lerItensNFCe(Conexao& conexao, int codigo, DadosNFCe& d) {
    auto t = [](const Consulta& c, const char* col) { return c.texto(QLatin1String(col)); };
    auto v = [](const Consulta& c, const char* col) { return c.moeda(QLatin1String(col)); };
    // The left join keeps an item whose product record is gone; its product columns then read as
    // empty or zero. CODIGO breaks ties between equal ITEM numbers, so the order is the same on
    // each read.
    Consulta i(
        conexao,
        QStringLiteral(
            "SELECT ND.ITEM, ND.ID_PRODUTO, ND.COD_BARRA, ND.NCM, ND.CFOP, ND.UNIDADE, ND.CEST, ND.CST, "
            "ND.CSOSN, ND.CST_PIS, ND.CST_COFINS, ND.CSTIBS, ND.CTRIB, ND.QTD, ND.PRECO, "
            "ND.VALOR_ITEM, ND.VDESCONTO, ND.OUTROS, ND.VFRETE, ND.TOTAL, ND.BASE_ICMS, ND.ALIQ_ICMS, "
            "ND.VALOR_ICMS, ND.REDUCAO_BASE, ND.FCP, ND.BASE_PIS_ICMS, ND.ALIQ_PIS_ICMS, "
            "ND.VALOR_PIS_ICMS, ND.BASE_COFINS_ICMS, ND.ALIQ_COFINS_ICMS, ND.VALOR_COFINS_ICMS, "
            "ND.TRIB_FED, ND.TRIB_EST, ND.TRIB_MUN, ND.TRIB_IMP, ND.ALIQ_IBS, ND.ALIQ_CBS, "
            "PRO.DESCRICAO, PRO.COD_BENEFICIO, PRO.ORIGEM, PRO.MOTIVO_DESONERACAO, "
            "PRO.COMBUSTIVEL, PRO.TRIBUTACAO_MONOFASICA, PRO.ANP, PRO.GLP, PRO.GNN, PRO.GNI, "
            "PRO.PESO_LIQ, PRO.ADREMICMSRET FROM NFCE_DETALHE ND LEFT JOIN PRODUTO PRO ON "
            "PRO.CODIGO = ND.ID_PRODUTO WHERE ND.FKVENDA = :C ORDER BY ND.ITEM, ND.CODIGO"));
    i.bind(QStringLiteral(":C"), codigo).executar();
    bool algumBeneficio = false;
    while (i.proximo()) {
        ItemNFCe x;
        x.item = i.valor(QStringLiteral("ITEM")).toInt();
        x.produto = i.valor(QStringLiteral("ID_PRODUTO")).toInt();
        x.codBarra = t(i, "COD_BARRA");
        x.descricao = t(i, "DESCRICAO");
        x.ncm = t(i, "NCM");
        x.cfop = t(i, "CFOP");
        x.unidade = t(i, "UNIDADE");
        x.cest = t(i, "CEST");
        x.cst = t(i, "CST");
        x.csosn = t(i, "CSOSN");
        x.cstPis = t(i, "CST_PIS");
        x.cstCofins = t(i, "CST_COFINS");
        x.cstIbs = t(i, "CSTIBS");
        x.cTrib = t(i, "CTRIB");
        x.qtd = v(i, "QTD");
        x.preco = v(i, "PRECO");
        x.valorItem = v(i, "VALOR_ITEM");
        x.desconto = v(i, "VDESCONTO");
        x.outros = v(i, "OUTROS");
        x.frete = v(i, "VFRETE");
        x.total = v(i, "TOTAL");
        x.baseIcms = v(i, "BASE_ICMS");
        x.aliqIcms = v(i, "ALIQ_ICMS");
        x.valorIcms = v(i, "VALOR_ICMS");
        x.reducaoBase = v(i, "REDUCAO_BASE");
        x.fcp = v(i, "FCP");
        x.basePis = v(i, "BASE_PIS_ICMS");
        x.aliqPis = v(i, "ALIQ_PIS_ICMS");
        x.valorPis = v(i, "VALOR_PIS_ICMS");
        x.baseCofins = v(i, "BASE_COFINS_ICMS");
        x.aliqCofins = v(i, "ALIQ_COFINS_ICMS");
        x.valorCofins = v(i, "VALOR_COFINS_ICMS");
        x.tribFed = v(i, "TRIB_FED");
        x.tribEst = v(i, "TRIB_EST");
        x.tribMun = v(i, "TRIB_MUN");
        x.tribImp = v(i, "TRIB_IMP");
        x.aliqIbs = v(i, "ALIQ_IBS");
        x.aliqCbs = v(i, "ALIQ_CBS");
        x.codBeneficio = t(i, "COD_BENEFICIO");
        x.anp = t(i, "ANP");
        x.origem = i.valor(QStringLiteral("ORIGEM")).toInt();
        // A null reason must stay apart from 0: 0 is accepted by preencherIcmsItem, while a
        // missing reason stops an item with a benefit code.
        if (!i.nulo(QStringLiteral("MOTIVO_DESONERACAO")))
            x.motivoDesoneracao = i.valor(QStringLiteral("MOTIVO_DESONERACAO")).toInt();
        x.combustivel = t(i, "COMBUSTIVEL") == QLatin1String("S");
        x.monofasico = t(i, "TRIBUTACAO_MONOFASICA") == QLatin1String("S");
        x.glp = v(i, "GLP");
        x.gnn = v(i, "GNN");
        x.gni = v(i, "GNI");
        x.pesoLiq = v(i, "PESO_LIQ");
        x.adRemIcmsRet = v(i, "ADREMICMSRET");
        algumBeneficio = algumBeneficio || !x.codBeneficio.trimmed().isEmpty();
        d.itens << x;
    }
    // The rate is the same for the whole receipt, so it is looked up once after the loop, and only
    // when an item needs it. The company's state is passed as both origin and destination, so
    // d.empresa must have been read already.
    if (algumBeneficio)
        d.empresa.aliquotaInterna =
            catalogo::AuxiliaresProduto(conexao).BuscaIcms(QString(), d.empresa.uf, d.empresa.uf);
}

} // namespace

// The state must match the table exactly, in capitals and without blanks. The address replaces
// "%1" only in lines that have it, because arg on a line without a marker would log a warning.
QStringList linhasProcon(const QString& uf, const QString& endereco) {
    for (const Procon& p : procons())
        if (uf == QLatin1String(p.uf)) {
            QStringList r;
            for (const QString& l : p.linhas)
                r << (l.contains(QLatin1String("%1")) ? l.arg(endereco) : l);
            return r;
        }
    return {};
}

SomasNFCe preencherNFCe(TNFe& n, const DadosNFCe& d, const InstalacaoNFCe& inst, TipoEmissao tipo,
                        const QDateTime& agora) {
    // An empty receipt is never sent (it would be refused, or stand for another sale's document).
    if (d.itens.isEmpty())
        throw Erro(QStringLiteral("Cupom fiscal sem itens."));
    // Expects a fresh document: several fields are set only when a condition holds and otherwise
    // keep what was there.
    const EmpresaNFCe& e = d.empresa;
    SomasNFCe somas;

    TIde& ide = n.Ide;
    // cNF, series and number are parts of the access key. They are taken from the stored receipt
    // and not drawn again, so that generating it anew doesn't change them.
    ide.cNF = d.cnf;
    ide.natOp = QStringLiteral("VENDA");
    ide.indPag = TpcnIndicadorPagamento::ipVista;
    ide.modelo = 65;
    // The series the number was taken in.
    ide.serie = d.serie;
    ide.nNF = d.numero;
    ide.dEmi = agora;
    ide.tpNF = TTipoNFe::tnSaida;
    // Offline contingency must state its reason and the time it began; that time is the moment of
    // generation, the same as the emission time. Another value of tipo leaves the emission type as
    // the component set it.
    if (tipo == TipoEmissao::Normal)
        ide.tpEmis = TOrtaTipoEmissao::teNormal;
    else if (tipo == TipoEmissao::Contingencia) {
        ide.tpEmis = TOrtaTipoEmissao::teOffLine;
        ide.xJust = QStringLiteral("Problema de conexão com a Internet");
        ide.dhCont = agora;
    }
    ide.tpAmb = d.ambiente != 0 ? TOrtaTipoAmbiente::taHomologacao : TOrtaTipoAmbiente::taProducao;
    ide.verProc = inst.versao;
    ide.cUF = e.idUf;
    ide.cMunFG = e.idCidade;
    ide.finNFe = TpcnFinalidadeNFe::fnNormal;
    ide.tpImp = TOrtaTipoImpressao::tiNFCe;
    ide.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
    ide.idDest = TpcnDestinoOperacao::doInterna;
    ide.procEmi = TOrtaProcessoEmissao::peAplicativoContribuinte;
    // Both conditions are needed: a sale made on the delivery screen whose status is no longer
    // delivery counts as bought in person. The result also decides the delivery place and the
    // carrier group below.
    const bool entrega =
        d.tela.trimmed() == QLatin1String("DELIVERY") &&
        pos::SituacaoVenda::daLetra(d.situacaoVenda.trimmed()) == pos::SituacaoVenda::Valor::Entrega;
    ide.indPres = entrega ? TpcnPresencaComprador::pcEntregaDomicilio : TpcnPresencaComprador::pcPresencial;

    TEmit& em = n.Emit;
    em.CNPJCPF = tiraPontos(e.cnpj);
    em.IE = tiraPontos(e.ie);
    em.IEST.clear();
    em.IM = e.im;
    em.xNome = e.razao;
    em.xFant = e.fantasia;
    // A regime outside 1 to 4 is not written and leaves the component's value.
    if (e.crt >= 1 && e.crt <= 4)
        em.CRT = e.crt == 1   ? TpcnCRT::crtSimplesNacional
                 : e.crt == 2 ? TpcnCRT::crtSimplesExcessoReceita
                 : e.crt == 3 ? TpcnCRT::crtRegimeNormal
                              : TpcnCRT::crtMEI;
    em.EnderEmit.xLgr = e.endereco;
    em.EnderEmit.nro = e.numero;
    em.EnderEmit.xCpl = e.complemento;
    em.EnderEmit.xBairro = e.bairro.toUpper();
    em.EnderEmit.cMun = e.idCidade;
    em.EnderEmit.xMun = e.cidade;
    em.EnderEmit.UF = e.uf;
    em.EnderEmit.CEP = inteiroOuZero(e.cep);
    em.EnderEmit.cPais = 1058;
    em.EnderEmit.xPais = QStringLiteral("BRASIL");
    em.EnderEmit.fone = e.fone;

    destinatarioNFCe(n, d, entrega);

    bool primeiro = true;
    for (const ItemNFCe& i : d.itens) {
        // The items go in the order of d.itens, and the flag makes only the first one take the
        // test description.
        preencherItem(n.Det.Add(), i, d, primeiro, somas);
        primeiro = false;
    }

    TICMSTot& t = n.Total.ICMSTot;
    // Base, ICMS, PIS, COFINS, products, discount and other charges come from the receipt's
    // header, whereas relief, fund, freight and single-phase tax are summed from the items. The
    // header must therefore be up to date with the items before the receipt is read.
    t.vBC = d.baseIcms;
    t.vICMS = d.totalIcms;
    t.vICMSDeson = somas.icmsDeson;
    t.vFCP = somas.fcp;
    t.vBCST = t.vST = t.vSeg = t.vII = t.vIPI = Currency();
    t.vProd = d.subtotal;
    t.vFrete = somas.frete;
    t.vDesc = d.desconto;
    t.vOutro = d.outros;
    t.vPIS = d.totalPis;
    t.vCOFINS = d.totalCofins;
    t.vNF = d.total;
    // Relief lowers what the document charges: 100.00 with 20.00 of relief gives 80.00. It must be
    // done before the percentages in the notes and vNFTot use vNF.
    if (t.vICMSDeson > Currency())
        t.vNF -= t.vICMSDeson;
    t.vTotTrib = somas.cargaAproximada;
    t.qBCMono = Currency();
    t.vICMSMonoRet = somas.monoRet;
    t.qBCMonoRet = somas.qBCMonoRet;
    if (e.reforma) {
        TIBSCBSTot& r = n.Total.IBSCBSTot;
        r.vBCIBSCBS = d.total;
        r.gIBS.vIBS = somas.ibs;
        r.gIBS.gIBSUFTot.vIBSUF = somas.ibs;
        r.gCBS.vCBS = somas.cbs;
        // The new taxes come on top of the net total: 100.00 with 0.10 of IBS and 0.90 of CBS
        // gives 101.00 when there is no selective tax.
        n.Total.vNFTot = r.gIBS.vIBS + t.vNF + r.gCBS.vCBS + n.Total.ISTot.vIS;
    }

    n.Transp.modFrete = TpcnModalidadeFrete::mfSemFrete;
    // On a delivery the company itself is named as the carrier, with the freight on the
    // recipient's account; otherwise the document states that there is no freight.
    if (entrega) {
        n.Transp.modFrete = TpcnModalidadeFrete::mfContaDestinatario;
        TTransporta& tr = n.Transp.Transporta;
        tr.CNPJCPF = em.CNPJCPF;
        tr.xNome = em.xNome;
        tr.IE = em.IE;
        tr.xEnder = em.EnderEmit.xLgr;
        tr.xMun = em.EnderEmit.xMun;
        tr.UF = em.EnderEmit.UF;
    }

    pagamentosNFCe(n, d);

    TinfRespTec& rt = n.infRespTec;
    rt.CNPJ = inst.respTecCnpj;
    rt.xContato = inst.respTecContato;
    rt.email = inst.respTecEmail;
    rt.fone = inst.respTecFone;
    rt.hashCSRT.clear();
    // The identifier is stated only when its secret is set too. GerarNFCe tests the same pair
    // before it calculates the hash, so that neither goes out without the other.
    if (inst.idCsrt > 0 && !inst.csrt.trimmed().isEmpty())
        rt.idCSRT = inst.idCsrt;

    // A receipt from Bahia names one party allowed to fetch its XML: the company's accountant, or
    // the fixed document when none was found. lerDadosNFCe reads the accountant for this state
    // only.
    if (e.uf == QLatin1String("BA"))
        n.autXML.Add().CNPJCPF = d.contador ? *d.contador : QStringLiteral("13937073000156");

    informacoesNFCe(n, d, inst, somas);

    return somas;
}

DadosNFCe lerDadosNFCe(Conexao& conexao, int codigo, const QString& terminal, const QString& usuario) {
    DadosNFCe d;
    d.terminal = terminal;
    d.usuario = usuario;
    // The receipt with its sale, company, settings, customer and terminal in one read, each by its key: the
    // columns the document needs, not the rows with their stored XML, pictures and texts.
    Consulta m(
        conexao,
        QStringLiteral(
            "SELECT N.NUMERO, N.CNF, N.SERIE, N.ID_CLIENTE, N.CPF_NOTA, N.OBSERVACOES, N.SUBTOTAL, "
            "N.DESCONTO, N.OUTROS, N.TOTAL, N.TROCO, N.BASEICMS, N.TOTALICMS, N.TOTALICMSPIS, "
            "N.TOTALICMSCOFINS, N.TRIB_FED, N.TRIB_EST, N.TRIB_MUN, N.TRIB_IMP, N.FKEMPRESA, N.FK_VENDA, "
            "V.CODIGO AS V_CODIGO, V.ID_CLIENTE AS V_ID_CLIENTE, V.TELA AS V_TELA, V.SITUACAO AS "
            "V_SITUACAO, V.TOTAL AS V_TOTAL, V.DINHEIRO AS V_DINHEIRO, "
            "E.CODIGO AS E_CODIGO, E.CNPJ AS E_CNPJ, E.IE AS E_IE, E.IM AS E_IM, E.RAZAO AS E_RAZAO, "
            "E.FANTASIA AS E_FANTASIA, E.ENDERECO AS E_ENDERECO, E.NUMERO AS E_NUMERO, E.COMPLEMENTO AS "
            "E_COMPLEMENTO, E.BAIRRO AS E_BAIRRO, E.CIDADE AS E_CIDADE, E.UF AS E_UF, E.CEP AS E_CEP, "
            "E.FONE AS E_FONE, E.CRT AS E_CRT, E.ID_UF AS E_ID_UF, E.ID_CIDADE AS E_ID_CIDADE, "
            "E.INFORMAR_GTIN AS E_INFORMAR_GTIN, E.RECOLHE_FCP AS E_RECOLHE_FCP, E.ATIVAR_REFORMA AS "
            "E_ATIVAR_REFORMA, E.OBSNFCE AS E_OBSNFCE, E.OBSFISCO AS E_OBSFISCO, "
            "P.EMPRESA AS P_EMPRESA, P.CLIENTE_PADRAO AS P_CLIENTE_PADRAO, P.AMBIENTE AS P_AMBIENTE, "
            "C.CODIGO AS C_CODIGO, C.RAZAO AS C_RAZAO, C.FONE1 AS C_FONE1, C.CEP AS C_CEP, C.ENDERECO "
            "AS C_ENDERECO, C.NUMERO AS C_NUMERO, C.COMPLEMENTO AS C_COMPLEMENTO, C.BAIRRO AS C_BAIRRO, "
            "C.CODMUN AS C_CODMUN, C.MUNICIPIO AS C_MUNICIPIO, C.UF AS C_UF, C.CNPJ AS C_CNPJ, "
            "T.TIPOIMPRESSORA AS T_TIPOIMPRESSORA FROM NFCE_MASTER N "
            "LEFT JOIN VENDAS_MASTER V ON V.CODIGO = COALESCE(N.FK_VENDA, 0) "
            "LEFT JOIN EMPRESA E ON E.CODIGO = COALESCE(N.FKEMPRESA, 0) "
            "LEFT JOIN VENDAS_PARAMETROS P ON P.EMPRESA = COALESCE(N.FKEMPRESA, 0) "
            "LEFT JOIN PESSOA C ON C.CODIGO = COALESCE(N.ID_CLIENTE, 0) "
            "LEFT JOIN VENDAS_TERMINAIS T ON T.NOME = :T WHERE N.CODIGO = :C"));
    m.bind(QStringLiteral(":T"), terminal).bind(QStringLiteral(":C"), codigo).executar();
    // Only a missing receipt is an error. The joined records may be absent, and their fields then
    // keep their initial values.
    if (!m.proximo())
        throw Erro(QStringLiteral("Cupom fiscal %1 não encontrado.").arg(codigo));
    auto t = [](const Consulta& c, const char* col) { return c.texto(QLatin1String(col)); };
    auto v = [](const Consulta& c, const char* col) { return c.moeda(QLatin1String(col)); };
    // A terminal without a record gives an empty type, for which ajustarDanfeNFCe changes nothing.
    d.tipoImpressora = t(m, "T_TIPOIMPRESSORA").trimmed();
    d.numero = m.valor(QStringLiteral("NUMERO")).toInt();
    // Code and series are stored as text; a text that is not a number becomes 0.
    d.cnf = inteiroOuZero(t(m, "CNF"));
    d.serie = inteiroOuZero(t(m, "SERIE"));
    d.idCliente = m.valor(QStringLiteral("ID_CLIENTE")).toInt();
    d.cpfNota = t(m, "CPF_NOTA");
    d.observacoes = t(m, "OBSERVACOES");
    d.subtotal = v(m, "SUBTOTAL");
    d.desconto = v(m, "DESCONTO");
    d.outros = v(m, "OUTROS");
    d.total = v(m, "TOTAL");
    d.troco = v(m, "TROCO");
    d.baseIcms = v(m, "BASEICMS");
    d.totalIcms = v(m, "TOTALICMS");
    d.totalPis = v(m, "TOTALICMSPIS");
    d.totalCofins = v(m, "TOTALICMSCOFINS");
    d.tribFed = v(m, "TRIB_FED");
    d.tribEst = v(m, "TRIB_EST");
    d.tribMun = v(m, "TRIB_MUN");
    d.tribImp = v(m, "TRIB_IMP");
    const int empresa = m.valor(QStringLiteral("FKEMPRESA")).toInt();
    const int venda = m.valor(QStringLiteral("FK_VENDA")).toInt();

    // A null key column shows that the left join found no sale. The company, settings and customer
    // blocks below test theirs in the same way.
    if (!m.nulo(QStringLiteral("V_CODIGO"))) {
        d.clienteVenda = m.valor(QStringLiteral("V_ID_CLIENTE")).toInt();
        d.tela = t(m, "V_TELA");
        d.situacaoVenda = t(m, "V_SITUACAO");
        d.totalVenda = v(m, "V_TOTAL");
        d.dinheiro = v(m, "V_DINHEIRO");
    }

    if (!m.nulo(QStringLiteral("E_CODIGO"))) {
        EmpresaNFCe& x = d.empresa;
        x.cnpj = t(m, "E_CNPJ");
        x.ie = t(m, "E_IE");
        x.im = t(m, "E_IM");
        x.razao = t(m, "E_RAZAO");
        x.fantasia = t(m, "E_FANTASIA");
        x.endereco = t(m, "E_ENDERECO");
        x.numero = t(m, "E_NUMERO");
        x.complemento = t(m, "E_COMPLEMENTO");
        x.bairro = t(m, "E_BAIRRO");
        x.cidade = t(m, "E_CIDADE");
        // Trimmed because the state is compared with two-letter texts in several places, among
        // them linhasProcon and the rules for Bahia and Rio de Janeiro.
        x.uf = t(m, "E_UF").trimmed();
        x.cep = t(m, "E_CEP");
        x.fone = t(m, "E_FONE");
        x.crt = m.valor(QStringLiteral("E_CRT")).toInt();
        x.idUf = m.valor(QStringLiteral("E_ID_UF")).toInt();
        x.idCidade = m.valor(QStringLiteral("E_ID_CIDADE")).toInt();
        // Only "S" switches a setting on; null, blank or another letter leaves it off.
        x.informarGtin = t(m, "E_INFORMAR_GTIN") == QLatin1String("S");
        x.recolheFcp = t(m, "E_RECOLHE_FCP") == QLatin1String("S");
        x.reforma = t(m, "E_ATIVAR_REFORMA") == QLatin1String("S");
        x.obsNfce = t(m, "E_OBSNFCE");
        x.obsFisco = t(m, "E_OBSFISCO");
    }

    if (!m.nulo(QStringLiteral("P_EMPRESA"))) {
        d.clientePadrao = m.valor(QStringLiteral("P_CLIENTE_PADRAO")).toInt();
        d.ambiente = m.valor(QStringLiteral("P_AMBIENTE")).toInt();
    }

    if (!m.nulo(QStringLiteral("C_CODIGO"))) {
        ClienteNFCe& x = d.cliente;
        x.razao = t(m, "C_RAZAO");
        x.fone = t(m, "C_FONE1");
        x.cep = t(m, "C_CEP");
        x.endereco = t(m, "C_ENDERECO");
        x.numero = t(m, "C_NUMERO");
        x.complemento = t(m, "C_COMPLEMENTO");
        x.bairro = t(m, "C_BAIRRO");
        x.codmun = m.valor(QStringLiteral("C_CODMUN")).toInt();
        x.municipio = t(m, "C_MUNICIPIO");
        x.uf = t(m, "C_UF").trimmed();
        x.cnpj = t(m, "C_CNPJ");
    }

    // Must follow the company block, whose state is used to look up the internal rate.
    lerItensNFCe(conexao, codigo, d);

    // Payments are added up by type, not by form: two card forms of type "C" with 30.00 and 20.00
    // become one payment of 50.00.
    Consulta f(conexao,
               QStringLiteral("SELECT FPG.TIPO, SUM(VFPG.VALOR) AS VALOR FROM VENDAS_FPG VFPG LEFT JOIN "
                              "FORMA_PAGAMENTO FPG ON FPG.CODIGO = VFPG.ID_FORMA WHERE VFPG.VENDAS_MASTER "
                              "= :V AND VFPG.VALOR > 0 GROUP BY 1 ORDER BY 1"));
    f.bind(QStringLiteral(":V"), venda).executar();
    while (f.proximo())
        d.pagamentos << PagamentoNFCe{t(f, "TIPO"), v(f, "VALOR")};

    if (d.empresa.uf == QLatin1String("BA"))
        d.contador = pessoas::Contadores(conexao).documento(empresa);

    // The source, version and key of the tax table are read once, by the NCM of the last item, and
    // named for the whole receipt. If that NCM has no row, the three texts stay as they were.
    Consulta ib(conexao, QStringLiteral("SELECT FIRST 1 FONTE, VERSAO, CHAVE FROM IBPT WHERE CODIGO = :N"));
    ib.bind(QStringLiteral(":N"), d.itens.isEmpty() ? QString() : d.itens.last().ncm).executar();
    if (ib.proximo()) {
        d.fonteIbpt = t(ib, "FONTE");
        d.versaoIbpt = t(ib, "VERSAO");
        d.chaveIbpt = t(ib, "CHAVE");
    }
    return d;
}

void ajustarDanfeNFCe(TOrtaNFe& componente, const QString& tipoImpressora, const TNFe& nfe) {
    const bool a4 = tipoImpressora == QLatin1String("1");
    const bool rolo = tipoImpressora == QLatin1String("2");
    // "1" is the full page and "2" the roll; a terminal with another setting keeps the report as
    // it is configured.
    if (!a4 && !rolo)
        return;
    // The component may have no report attached or one of another class. That only skips these
    // settings, and the document is generated all the same.
    auto* danfe = dynamic_cast<fiscal::danfe::TOrtaDFeDANFeReport*>(componente.DANFE());
    if (!danfe)
        return;
    danfe->ImprimeTributos = fiscal::danfe::TpcnTributos::trbNormal;
    danfe->Email.clear();
    danfe->Usuario.clear();
    danfe->Sistema.clear();
    danfe->Site.clear();
    if (rolo) {
        // The change is read from the document, so preencherNFCe must have run before. Only the
        // roll report has these two settings.
        if (auto* nfce = dynamic_cast<fiscal::danfe::TOrtaNFeDANFCEClass*>(danfe)) {
            nfce->ImprimeDescAcrescItem = true;
            nfce->vTroco = nfe.pag.vTroco;
        }
    }
}

NotaFiscal& GerarNFCe(TOrtaNFe& componente, const DadosNFCe& dados, const InstalacaoNFCe& instalacao,
                      TipoEmissao tipo, const QDateTime& agora) {
    try {
        // The document belongs to the component's list, and the reference returned is to that
        // entry, so the caller must not keep it after the list is cleared.
        NotaFiscal& nota = componente.NotasFiscais().Add();
        preencherNFCe(nota.NFe(), dados, instalacao, tipo, agora);
        ajustarDanfeNFCe(componente, dados.tipoImpressora, nota.NFe());
        componente.NotasFiscais().GerarNFe();
        // The hash depends on the document's identifier, so it is calculated only after GerarNFe
        // has run.
        if (instalacao.idCsrt > 0 && !instalacao.csrt.trimmed().isEmpty())
            nota.NFe().infRespTec.hashCSRT = OrtaDFeUtil::CalcularHashCSRT(instalacao.csrt, nota.NumID());
        return nota;
    } catch (const std::exception& e) {
        // Failures of the steps above are logged and raised again as Erro with a text for the
        // user, so an empty receipt arrives as "Erro: Cupom fiscal sem itens." followed by the
        // support line.
        const QString msg = mensagemDe(e);
        GravaLog(QStringLiteral("Erro -54: ") + msg);
        throw Erro(QStringLiteral("Erro: ") + msg +
                   QStringLiteral("\r\nEntre em contato com o suporte técnico!"));
    }
}

} // namespace ortaga::pos_fiscal
