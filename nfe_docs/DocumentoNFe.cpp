// The NF-e document: the stored NF-e written into the component, group by group.
#include "EmissaoNFe.h"

#include "AuxiliaresFinanceiros.h"
#include "AuxiliaresPessoas.h"
#include "AuxiliaresProduto.h"
#include "Contadores.h"
#include "DMEstoque.h"
#include "EmissaoNFCe.h"
#include "EmissaoNFeInterno.h"
#include "Erro.h"
#include "FechaVenda.h"
#include "GravaLog.h"
#include "NotasFiscais.h"
#include "OrtaNFe.h"
#include "OrtaNFeNotasFiscais.h"
#include "OrtaNFeRecepcao.h"
#include "OrtaNFeWebServices.h"
#include "Produtos.h"
#include "ReceberNFe.h"
#include "RegistrosPAF.h"
#include "dfeConversaoNFe.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/dfeConversao.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>

namespace ortaga::nfe {

using namespace ortaga::fiscal;
using namespace ortaga::fiscal::nfe;
using namespace ortaga::nfe::emissao;

// Drops only the seven separators tested below and keeps every other character, letters included,
// in their order. "12.345.678/0001-90" becomes "12345678000190"; text made of separators alone
// becomes empty, which the phone choice in preencherDestinatario relies on.
QString somenteDigitos(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (QChar ch : texto)
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('(') && ch != QLatin1Char(')') &&
            ch != QLatin1Char(',') && ch != QLatin1Char('-') && ch != QLatin1Char('.') &&
            ch != QLatin1Char('/'))
            r += ch;
    return r;
}

// Maps the item's stored code to the component's enum by its last two characters, so a
// three-character "060" and a plain "60" give the same result. A code shorter than two characters
// or outside the list yields cstVazio rather than an error, so the caller gets no signal beyond
// that value.
TCSTIcms cstIcmsDoItem(const QString& cst, bool combustivel) {
    const QString s = cst.trimmed().right(2);
    static const QStringList validos = {"00", "10", "20", "30", "40", "41", "45",
                                        "50", "51", "60", "70", "80", "81", "90"};
    if (s.size() != 2 || !validos.contains(s))
        return TCSTIcms::cstVazio;
    // Must come before the general conversion: code 60 on a fuel product has its own enum value,
    // and StrToCSTICMS receives only the two digits, with nothing to tell it the product is fuel.
    if (s == QLatin1String("60") && combustivel)
        return TCSTIcms::cstRep60;
    bool ok = false;
    const TCSTIcms v = dfeConversao::StrToCSTICMS(ok, s);
    return ok ? v : TCSTIcms::cstVazio;
}

// Only stores what it is given; nothing is read from the database until GerarNFe runs. The
// installation data is taken by value and moved into the member.
DocumentoNFe::DocumentoNFe(Conexao& conexao, const Sessao& sessao, InstalacaoNFe instalacao)
    : m_conexao(conexao), m_sessao(sessao), m_instalacao(std::move(instalacao)) {}

namespace {

// ide: the operation, its dates, emission kind and references; a contingency without a reason is warned of
// and stops there.
void preencherIde(TNFe& d, const ortaga::nfe::NotaFiscal& n, const Emitente& e,
                  const std::optional<pessoas::DestinatarioDocumento>& cliente, NotasFiscais& servico,
                  TOrtaNFe& componente, int codigo, const QDateTime& agora, const QString& versao,
                  bool devolucao, QStringList& avisos) {
    try {
        // Stays empty when no active CFOP matches the note's code. The loop does not stop at a
        // match, so with duplicate codes the last description is the one used.
        QString natOp;
        for (const catalogo::CfopAtivo& c : servico.cfops())
            if (c.codigo == n.cfop)
                natOp = c.descricao;
        // Cut to 30 characters first and trimmed afterwards, so a cut that falls just after a word
        // leaves no trailing space.
        d.Ide.natOp = natOp.left(30).trimmed();
        d.Ide.indFinal = n.consumidorFinal == QLatin1String("S") ? TpcnConsumidorFinal::cfConsumidorFinal
                                                                 : TpcnConsumidorFinal::cfNao;
        d.Ide.indPres = TpcnPresencaComprador::pcPresencial;
        d.Ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
        d.Ide.modelo = 55;
        d.Ide.serie = inteiroDigitos(n.serie);
        d.Ide.nNF = n.numero;
        d.Ide.cNF = inteiroDigitos(n.cnf);
        // The emission's date with the time it is issued at: a midnight time is no emission time.
        d.Ide.dEmi = QDateTime(n.dataEmissao, agora.time());
        // Without a valid exit date the emission date stands in for it; either way the time of day
        // comes from agora, as for dEmi.
        d.Ide.dSaiEnt = QDateTime(n.dataSaida.isValid() ? n.dataSaida : n.dataEmissao, agora.time());
        d.Ide.hSaiEnt = agora;
        d.Ide.tpNF = n.movimento == QLatin1String("S") ? TTipoNFe::tnSaida : TTipoNFe::tnEntrada;
        // Form 0 is normal emission and form 1 is contingency, where the issuer's state decides
        // between the two virtual authorisers. Any other form leaves tpEmis as the component
        // created it.
        if (e.formaEmissao == 0)
            d.Ide.tpEmis = TOrtaTipoEmissao::teNormal;
        else if (e.formaEmissao == 1)
            d.Ide.tpEmis = contingenciaRS(e.idUf) ? TOrtaTipoEmissao::teSVCRS : TOrtaTipoEmissao::teSVCAN;
        // Set here before the recipient is written: preencherDestinatario reads tpAmb back to
        // choose the recipient's name.
        d.Ide.tpAmb = e.ambiente == 0 ? TOrtaTipoAmbiente::taProducao : TOrtaTipoAmbiente::taHomologacao;
        d.Ide.verProc = versao.isEmpty() ? QStringLiteral("1.0") : versao;
        d.Ide.cUF = e.idUf;
        d.Ide.cMunFG = e.idCidade;
        // Interstate only when a recipient was found and its state differs from the issuer's. A
        // missing recipient counts as internal here, and preencherDestinatario then rejects it.
        d.Ide.idDest = cliente && cliente->uf != e.uf ? TpcnDestinoOperacao::doInterestadual
                                                      : TpcnDestinoOperacao::doInterna;
        d.Ide.finNFe = posicao<TpcnFinalidadeNFe>(n.finalidade.toInt());
        // Cleared when contingency has no reason. The references and the DANFE layout below are
        // then skipped, but nothing is thrown: the caller finds the text in avisos and the
        // remaining groups are still filled.
        bool seguir = true;
        if (e.formaEmissao != 0) {
            if (n.motivoContingencia.trimmed().isEmpty()) {
                avisos << QStringLiteral("Justificativa da contingência não configurada!");
                seguir = false;
            } else {
                // The reason and the moment contingency began go together, and are written only
                // for a non-zero emission form that has a reason.
                d.Ide.xJust = n.motivoContingencia.trimmed();
                d.Ide.dhCont = agora;
            }
        }
        // References are read only for these two CFOPs, for purpose "1" and for returns; any other
        // note leaves NFref empty without querying.
        if (seguir && (n.cfop == 5929 || n.cfop == 6929 || n.finalidade == QLatin1String("1") || devolucao))
            for (const Referencia& r : servico.referencias(codigo))
                d.Ide.NFref.Add().refNFe = r.referencia.trimmed();
        // The printing component is optional; without one tpImp keeps its initial value.
        if (seguir && componente.DANFE())
            d.Ide.tpImp = componente.DANFE()->TipoDANFE();
    } catch (const std::exception&) {
        throw Erro(QStringLiteral("Erro na configuração da NFe!\r\n") + kSuporte);
    }
}

// Copies the issuer's register into emit. The tax number, state registration and CNAE lose their
// separators, while the municipal registration and the phone are written as stored. A standard
// exception on the way is replaced by one general message about the issuer's register.
void preencherEmitente(TNFe& d, const Emitente& e) {
    try {
        d.Emit.CNPJCPF = somenteDigitos(e.cnpj);
        d.Emit.IE = somenteDigitos(e.ie);
        d.Emit.xNome = e.razao;
        d.Emit.xFant = e.fantasia;
        d.Emit.IEST.clear();
        d.Emit.IM = e.im;
        d.Emit.CNAE = somenteDigitos(e.cnae);
        d.Emit.EnderEmit.xLgr = e.endereco;
        d.Emit.EnderEmit.nro = e.numero;
        d.Emit.EnderEmit.xCpl = e.complemento;
        d.Emit.EnderEmit.xBairro = e.bairro;
        d.Emit.EnderEmit.cMun = e.idCidade;
        d.Emit.EnderEmit.xMun = e.cidade;
        d.Emit.EnderEmit.UF = e.uf;
        d.Emit.EnderEmit.CEP = inteiroDigitos(e.cep);
        d.Emit.EnderEmit.cPais = 1058;
        d.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
        d.Emit.EnderEmit.fone = e.fone;
        // The company's own regime, a return included: the regime is the issuer's, not the goods'.
        if (e.crt >= 1 && e.crt <= 4)
            d.Emit.CRT = posicao<TpcnCRT>(e.crt - 1);
    } catch (const std::exception&) {
        throw Erro(QStringLiteral("Erro no cadastro do emitente!"));
    }
}

// Fills dest and refuses a recipient that is missing, has no taxpayer type or has an unreadable
// CEP. It needs Ide.tpAmb already set, and the address state it writes is read later by the fuel
// and ST code of the items.
void preencherDestinatario(TNFe& d, const std::optional<pessoas::DestinatarioDocumento>& cliente) {
    try {
        // Thrown inside the try on purpose of the flow below: the Erro handler catches it and puts
        // the general recipient heading in front of this cause.
        if (!cliente)
            throw Erro(QStringLiteral("Destinatário não encontrado"));
        d.Dest.CNPJCPF = somenteDigitos(cliente->cnpj);
        d.Dest.ISUF.clear();
        // In the homologation environment the fixed text replaces the real name, so a test
        // document cannot pass for one issued to the customer. The tax number and address remain
        // the customer's own.
        d.Dest.xNome = d.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao
                           ? QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                           : cliente->razao;
        // An empty or non-numeric type fails toInt and is treated as 3, the value that means "not
        // informed" and raises the error below. Without this the failed conversion would give 0
        // and the customer would pass as a taxpayer.
        bool ok = false;
        int isento = cliente->isento.trimmed().toInt(&ok);
        if (!ok)
            isento = 3;
        if (isento == 0) {
            d.Dest.indIEDest = TindIEDest::inContribuinte;
            d.Dest.IE = somenteDigitos(cliente->ie);
        } else if (isento == 1) {
            d.Dest.indIEDest = TindIEDest::inIsento;
            d.Dest.IE = somenteDigitos(cliente->ie);
        } else if (isento == 2) {
            // A non-taxpayer is written without a state registration even if the register holds
            // one.
            d.Dest.indIEDest = TindIEDest::inNaoContribuinte;
            d.Dest.IE.clear();
        } else if (isento == 3) {
            throw Erro(QStringLiteral("Tipo de Contribuinte não informado"));
        }
        QString fone;
        // Takes the first number that still has content after its separators are removed, in the
        // order fone1, fone2, celular1 and finally celular2. A field holding just "( ) -" is
        // therefore passed over.
        for (const QString& f : {cliente->fone1, cliente->fone2, cliente->celular1})
            if (fone.isEmpty())
                fone = somenteDigitos(f);
        if (fone.isEmpty())
            fone = somenteDigitos(cliente->celular2);
        d.Dest.EnderDest.fone = fone;
        bool cepOk = false;
        // The CEP is held as an integer: "01310-100" becomes "01310100" and then 1310100, without
        // its leading zero. An empty CEP, or one with a letter, fails the conversion and raises
        // the error with the stored text quoted.
        d.Dest.EnderDest.CEP = somenteDigitos(cliente->cep).toInt(&cepOk);
        if (!cepOk)
            throw Erro(QStringLiteral("CEP inválido: \"%1\"").arg(cliente->cep.trimmed()));
        d.Dest.EnderDest.xLgr = cliente->endereco;
        d.Dest.EnderDest.nro = cliente->numero;
        d.Dest.EnderDest.xBairro = cliente->bairro;
        d.Dest.EnderDest.xCpl.clear();
        d.Dest.EnderDest.cMun = cliente->codMun;
        d.Dest.EnderDest.xMun = cliente->municipio;
        d.Dest.EnderDest.UF = cliente->uf;
        d.Dest.EnderDest.cPais = 1058;
        d.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    } catch (const Erro& e) {
        // The cause names the field to correct in the register.
        throw Erro(QStringLiteral("Erro no cadastro de destinatário!\r\n") + e.mensagem());
    } catch (const std::exception&) {
        // Reached by standard exceptions that are not an Erro; these carry no text meant for the
        // user, so only the heading is shown.
        throw Erro(QStringLiteral("Erro no cadastro de destinatário!"));
    }
}

// det/prod: the item's product, its codes, quantities and values, fuel data and tax burden.
void preencherProduto(TDetCollectionItem& det, const ItemNFe& i,
                      const std::optional<catalogo::Produto>& produto, const ortaga::nfe::NotaFiscal& n,
                      const Emitente& e, const TNFe& d, const QHash<int, QString>& infoAdicionais) {
    // Both lookups answer for a missing product too, with empty text or zero, so the code below
    // can read register fields without testing the optional each time.
    const auto campo = [&](const char* c) { return produto ? produto->texto(QLatin1String(c)) : QString(); };
    const auto numero = [&](const char* c) {
        return produto ? produto->numero(QLatin1String(c)) : Currency();
    };
    const bool combustivel = campo("COMBUSTIVEL").trimmed() == QLatin1String("S");
    TProd& p = det.Prod;
    p.nItem = i.item;
    // An item without a product id gets a fixed code instead, so cProd is never "0".
    p.cProd = i.idProduto != 0 ? QString::number(i.idProduto) : QStringLiteral("CFOP9999");
    const QString barra = i.codBarra.trimmed();
    const bool gtin = barra.startsWith(QLatin1String("789")) || barra.startsWith(QLatin1String("790"));
    // The default for both commercial and taxable units. It stays when the issuer does not report
    // GTINs, when the bar code is blank, and when the code goes to cBarra instead.
    p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
    if (e.informarGtin && !barra.isEmpty() && barra != QLatin1String("SEM GTIN") &&
        barra != QLatin1String("777") && gtin)
        p.cEAN = p.cEANTrib = barra;
    // Codes that begin with neither 789 nor 790 are reported as the company's own bar code:
    // "2000001" goes to cBarra and cBarraTrib while cEAN keeps "SEM GTIN".
    if (e.informarGtin && !barra.isEmpty() && barra != QLatin1String("SEM GTIN") && !gtin)
        p.cBarra = p.cBarraTrib = barra;
    // The register's description is preferred; the item's own text serves when the product cannot
    // be read.
    p.xProd = produto ? produto->descricao() : i.descricao;
    p.NCM = i.ncm.trimmed();
    p.EXTIPI.clear();
    p.CFOP = i.cfop.trimmed();
    p.uCom = p.uTrib = i.unidade.trimmed();
    p.qCom = p.qTrib = i.qtd;
    // Widened to ten decimals, the same precision GerarNFe uses when it recomputes the unit price
    // of the last item.
    p.vUnCom = p.vUnTrib = i.preco.to<ortaga::Decimal<10>>();
    p.vProd = i.total;
    p.vFrete = i.frete;
    p.vSeg = i.seguro;
    p.vDesc = i.desconto;
    p.vOutro = i.outros;
    p.IndTot = TpcnIndicadorTotal::itSomaTotalNFe;
    p.xPed = n.nPedido;
    p.nItemPed = i.nPedido != 0 ? QString::number(i.nPedido) : QString();
    p.CEST = campo("CEST").trimmed();
    p.cBenef = campo("COD_BENEFICIO").trimmed();
    TICMS& icms = det.Imposto.ICMS;
    // Starting value from the product's register. preencherIcms runs later and replaces it with
    // the item's own reason when the item has an exempted amount.
    icms.motDesICMS = posicao<TpcnMotivoDesoneracaoICMS>(campo("MOTIVO_DESONERACAO").toInt());
    // Looked up by the item row's CODIGO, not by its number in the note. A typed complementary
    // description replaces this text; the two are not joined.
    det.infAdProd = infoAdicionais.value(i.codigo).trimmed();
    if (!i.descricaoComplementar.trimmed().isEmpty())
        det.infAdProd = i.descricaoComplementar.trimmed();
    if (combustivel) {
        p.comb.cProdANP = campo("ANP").toInt();
        p.comb.descANP = campo("DESCRICAO");
        p.uTrib = QStringLiteral("KG");
        // Read from the document, not the register, so the recipient must already have been
        // written when the items are filled.
        p.comb.UFcons = d.Dest.EnderDest.UF;
        p.comb.pGLP = numero("GLP");
        p.comb.pGNn = numero("GNN");
        p.comb.pGNi = numero("GNI");
        p.comb.vPart = numero("PESO_LIQ");
    }
    // The item's approximate tax burden is the plain sum of the four stored shares; nothing is
    // recalculated from rates.
    det.Imposto.vTotTrib = i.tribImp + i.tribMun + i.tribEst + i.tribFed;
}

// det/ICMS: the item's ICMS, ST, deferral and destination-state groups.
void preencherIcms(TDetCollectionItem& det, const ItemNFe& i, const std::optional<catalogo::Produto>& produto,
                   const ortaga::nfe::NotaFiscal& n, const Emitente& e, const TNFe& d,
                   catalogo::AuxiliaresProduto& auxProdutos, bool devolucao) {
    const auto campo = [&](const char* c) { return produto ? produto->texto(QLatin1String(c)) : QString(); };
    const bool combustivel = campo("COMBUSTIVEL").trimmed() == QLatin1String("S");
    TICMS& icms = det.Imposto.ICMS;
    // Zeroed first; the groups below fill what the item has.
    icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    icms.pMVAST = icms.pRedBCST = icms.vBCST = icms.pICMSST = icms.vICMSST = Currency();
    icms.pRedBC = icms.vBCSTRet = icms.vICMSSTRet = icms.pST = icms.vICMSSubstituto = Currency();
    // A positive exempted amount brings its own reason, overriding the one preencherProduto took
    // from the register. With none, the register's reason remains.
    if (i.vicmsDeson > Currency()) {
        icms.vICMSDeson = i.vicmsDeson;
        icms.motDesICMS = posicao<TpcnMotivoDesoneracaoICMS>(i.motDesIcms);
    }
    // The group follows the issuer's regime, as the CRT written beside it.
    if (e.crt != 1) {
        if (e.crt == 2 || e.crt == 3)
            icms.CST = cstIcmsDoItem(i.cst, combustivel);
    } else {
        // Regime 1 uses the CSOSN code instead of the CST. Text that StrToCSOSNIcms does not
        // recognise becomes csosnVazio.
        bool ok = false;
        const TCSOSNIcms cs = dfeConversao::StrToCSOSNIcms(ok, i.csosn.trimmed());
        icms.CSOSN = ok ? cs : TCSOSNIcms::csosnVazio;
    }
    // Empty text converts to 0, so a product without an origin, or no product at all, is reported
    // as national, as is any value outside 1 to 8.
    const int origem = campo("ORIGEM").toInt();
    icms.orig =
        origem >= 1 && origem <= 8 ? posicao<TOrigemMercadoria>(origem) : TOrigemMercadoria::oeNacional;
    // Base, rate and amount are written together or not at all, so an item with a zero rate does
    // not carry a stored base without its tax.
    if (i.aliqIcms > Currency()) {
        icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
        icms.vBC = i.baseIcms;
        icms.pICMS = i.aliqIcms;
        icms.vICMS = i.valorIcms;
    }
    // Codes for ICMS already withheld earlier in the chain: the stored withheld values replace the
    // zeros set above. Returns are left out and keep those zeros.
    if (!devolucao && (csosnEm(i.csosn, {"500"}) || cstTermina(i.cst, {"60"}))) {
        icms.vBCSTRet = i.vbcStRet;
        icms.vICMSSTRet = i.vicmsStRet;
        icms.vBCSTDest = i.vbcStDest;
        icms.vICMSSTDest = i.vicmsStDest;
    }
    if (cstTermina(i.cst, {"10", "30", "70", "90"}) || csosnEm(i.csosn, {"201", "202", "900"})) {
        icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
        // The rate and MVA the item's ST was computed with.
        icms.pMVAST = i.mva;
        icms.pRedBCST = Currency();
        icms.vBCST = i.baseIcmsSt;
        // Uses the rate stored on the item when there is one. Otherwise it looks one up with the
        // recipient's state as both origin and destination, which is why dest must be filled
        // first.
        icms.pICMSST = i.aliqIcmsSt > Currency()
                           ? i.aliqIcmsSt
                           : auxProdutos.BuscaIcms(QString(), d.Dest.EnderDest.UF, d.Dest.EnderDest.UF);
        icms.vICMSST = i.valorIcmsSt;
    }
    // Deferral: the percentage and deferred amount come from the item, and the base reduction is
    // set to zero.
    if (cstTermina(i.cst, {"51"})) {
        icms.pDif = i.picmsDiferido;
        icms.vICMSDif = i.vicmsDiferido;
        icms.pRedBC = Currency();
    }
    // The destination-state share needs all three: a final consumer, one of the listed codes and a
    // positive stored base. The amounts are copied as calculated earlier, so changing a rate here
    // would not change them.
    if (n.consumidorFinal == QLatin1String("S") &&
        (csosnEm(i.csosn, {"102", "103", "400", "500"}) ||
         cstTermina(i.cst, {"00", "20", "40", "41", "60"})) &&
        i.vbcUfDest > Currency()) {
        TICMSUFDest& u = det.Imposto.ICMSUFDest;
        // One stored base serves both the ICMS share and the poverty-fund share.
        u.vBCUFDest = u.vBCFCPUFDest = i.vbcUfDest;
        u.pFCPUFDest = i.vfcp;
        u.pICMSUFDest = i.picmsUfDest;
        u.pICMSInter = i.picmsInter;
        u.pICMSInterPart = i.picmsInterPart;
        u.vFCPUFDest = i.vfcpUfDest;
        u.vICMSUFDest = i.vicmsUfDest;
        u.vICMSUFRemet = i.vicmsUfRemet;
    }
}

// det/IPI, PIS and COFINS of the item.
void preencherIpiPisCofins(TDetCollectionItem& det, const ItemNFe& i,
                           const std::optional<catalogo::Produto>& produto, bool devolucaoSaida) {
    const auto campo = [&](const char* c) { return produto ? produto->texto(QLatin1String(c)) : QString(); };
    TIPI& ipi = det.Imposto.IPI;
    {
        // An unrecognised or blank IPI code falls back to ipi00, so the group is written with a
        // definite code.
        bool ok = false;
        const TpcnCstIpi c = dfeConversaoNFe::StrToCSTIPI(ok, i.cstIpi.trimmed());
        ipi.CST = ok ? c : TpcnCstIpi::ipi00;
    }
    // An outgoing return uses the framing code kept on the item; any other note takes the
    // product's current one.
    const QString enq = devolucaoSaida ? i.codEnqIpi : campo("COD_ENQ_IPI");
    // Distinguishes null from empty: a missing product or a NULL column leaves cEnq at its initial
    // value, while an empty but present text overwrites it. The second test asks the raw column
    // because a text read from it may no longer show that it was NULL.
    if (!enq.isNull() &&
        !(produto && !devolucaoSaida && produto->valor(QStringLiteral("COD_ENQ_IPI")).isNull()))
        ipi.cEnq = enq.trimmed();
    ipi.clEnq = QStringLiteral("999");
    ipi.CNPJProd.clear();
    ipi.cSelo.clear();
    ipi.qSelo = 0;
    ipi.vBC = ipi.qUnid = ipi.vUnid = ipi.pIPI = ipi.vIPI = Currency();
    // The IPI here is charged by rate: base and rate, never a per-unit amount beside them (the writer
    // would take the unit form and the amount would no longer match).
    if (i.aliqIpi > Currency()) {
        ipi.vBC = i.baseIpi;
        ipi.pIPI = i.aliqIpi;
        ipi.vIPI = i.valorIpi;
    }
    // Pairs each accepted text code with its enum value; a new code needs an entry here and in the
    // COFINS table below. Base, rate and amount are then copied whatever the code is.
    det.Imposto.PIS.CST = cstPisCofins<TCSTPis>(i.cstPis, {{"01", TCSTPis::pis01},
                                                           {"02", TCSTPis::pis02},
                                                           {"03", TCSTPis::pis03},
                                                           {"04", TCSTPis::pis04},
                                                           {"05", TCSTPis::pis05},
                                                           {"06", TCSTPis::pis06},
                                                           {"07", TCSTPis::pis07},
                                                           {"08", TCSTPis::pis08},
                                                           {"09", TCSTPis::pis09},
                                                           {"49", TCSTPis::pis49},
                                                           {"99", TCSTPis::pis99}});
    det.Imposto.PIS.vBC = i.basePis;
    det.Imposto.PIS.pPIS = i.aliqPis;
    det.Imposto.PIS.vPIS = i.valorPis;
    det.Imposto.COFINS.CST = cstPisCofins<TCSTCofins>(i.cstCofins, {{"01", TCSTCofins::cof01},
                                                                    {"02", TCSTCofins::cof02},
                                                                    {"03", TCSTCofins::cof03},
                                                                    {"04", TCSTCofins::cof04},
                                                                    {"05", TCSTCofins::cof05},
                                                                    {"06", TCSTCofins::cof06},
                                                                    {"07", TCSTCofins::cof07},
                                                                    {"08", TCSTCofins::cof08},
                                                                    {"09", TCSTCofins::cof09},
                                                                    {"49", TCSTCofins::cof49},
                                                                    {"99", TCSTCofins::cof99}});
    det.Imposto.COFINS.vBC = i.baseCofins;
    det.Imposto.COFINS.pCOFINS = i.aliqCofins;
    det.Imposto.COFINS.vCOFINS = i.valorCofins;
}

// det/IBS and CBS of the item, added to the document's totals.
void preencherIbsCbs(TDetCollectionItem& det, const ItemNFe& i, const Emitente& e, Currency& totalIbs,
                     Currency& totalCbs) {
    const TProd& p = det.Prod;
    // With the reform switched off nothing is written and the running totals are not touched, so
    // preencherTotais has nothing to add.
    if (e.ativarReforma) {
        TIBSCBS& r = det.Imposto.IBSCBS;
        OrtaDFe::Conversao::TryStrToCSTIBSCBS(i.cstIbs.trimmed(), r.CST);
        r.cClassTrib = i.ctrib.trimmed();
        TgIBSCBS& g = r.gIBSCBS;
        // An item of 1000.00 with a 100.00 discount and 50.00 of other charges has a base of
        // 950.00. At an IBS rate of 0.1% that gives 0.95, and at a CBS rate of 0.9% it gives 8.55.
        g.vBC = i.total - i.desconto + i.outros;
        g.gIBSUF.pIBSUF = i.aliqIbs.to<ortaga::Decimal<4>>();
        g.gIBSUF.vIBSUF = percentual(g.vBC, i.aliqIbs);
        g.gCBS.pCBS = i.aliqCbs.to<ortaga::Decimal<4>>();
        g.gCBS.vCBS = percentual(g.vBC, i.aliqCbs);
        // The caller's accumulators grow by each item's calculated amount, so the document total
        // equals the sum of the items instead of being a percentage of the whole, which could
        // differ by cents.
        totalCbs += g.gCBS.vCBS;
        // The municipal share is added for completeness; this method sets only the state share.
        g.vIBS = g.gIBSUF.vIBSUF + g.gIBSMun.vIBSMun;
        totalIbs += g.vIBS;
        // Depends on preencherProduto having set vProd. With the figures above and no selective
        // tax: 1000.00 + 0.95 + 8.55 = 1009.50.
        det.vItem = p.vProd + g.vIBS + g.gCBS.vCBS + det.Imposto.ISel.vIS;
    }
}

// det: every item; returns the base of the simplified regime's credit.
Currency preencherItens(TNFe& d, const ortaga::nfe::NotaFiscal& n, const Emitente& e, Conexao& conexao,
                        NotasFiscais& servico, catalogo::AuxiliaresProduto& auxProdutos, int codigo,
                        bool devolucao, bool devolucaoSaida, Currency& totalIbs, Currency& totalCbs) {
    const std::vector<ItemNFe> itens = servico.itens(codigo);
    // Additional texts are fetched in one query and kept by item row, which spares a query per
    // item. The inner braces end the query object before the loop starts using the connection for
    // products.
    QHash<int, QString> infoAdicionais;
    {
        Consulta c(conexao,
                   QStringLiteral("SELECT CODIGO, INFO_ADICIONAIS FROM NFE_DETALHE WHERE FKNFE = :N"));
        c.bind(QStringLiteral(":N"), codigo).executar();
        while (c.proximo())
            infoAdicionais.insert(int(c.inteiro(QStringLiteral("CODIGO"))),
                                  c.texto(QStringLiteral("INFO_ADICIONAIS")));
    }
    Currency creditoSimples;
    catalogo::Produtos produtos(conexao);
    for (const ItemNFe& i : itens) {
        // Items with these codes form the base of the credit that preencherInformacoes announces.
        // The full item total counts, before any discount.
        if (csosnEm(i.csosn, {"101", "201", "900"}))
            creditoSimples += i.total;
        TDetCollectionItem& det = d.Det.Add();
        try {
            // A product that cannot be found is not an error here: the optional stays empty and
            // the fillers fall back to the item's data or to defaults.
            const std::optional<catalogo::Produto> produto = produtos.ler(i.idProduto);
            // The order matters: preencherIcms may override the exemption reason set by
            // preencherProduto, and preencherIbsCbs reads the vProd it wrote.
            preencherProduto(det, i, produto, n, e, d, infoAdicionais);
            preencherIcms(det, i, produto, n, e, d, auxProdutos, devolucao);
            preencherIpiPisCofins(det, i, produto, devolucaoSaida);
            preencherIbsCbs(det, i, e, totalIbs, totalCbs);
        } catch (const std::exception&) {
            // Whatever standard exception one of the fillers raises, the user sees the item's
            // number, which is what locates the product to correct; the original cause is not
            // carried along.
            throw Erro(QStringLiteral("Erro no cadastro do produto\r\nItem: %1\r\n").arg(i.item) + kSuporte);
        }
    }
    return creditoSimples;
}

// Writes the totals stored in the note's header rather than summing the items; only IBS and CBS
// come from the item loop. That is why it runs after preencherItens, and why GerarNFe later
// reconciles the items with the header's subtotal.
void preencherTotais(TNFe& d, const ortaga::nfe::NotaFiscal& n, const Emitente& e, bool devolucao,
                     Currency totalIbs, Currency totalCbs) {
    TICMSTot& t = d.Total.ICMSTot;
    t.vBC = n.baseIcms;
    t.vICMS = n.totalIcms;
    t.vBCST = n.baseIcmsSt;
    t.vST = n.valorIcmsSt;
    t.vProd = n.subtotal;
    t.vFrete = n.frete;
    t.vSeg = n.seguro;
    t.vDesc = n.desconto;
    t.vOutro = n.outros;
    t.vICMSDeson = n.totalDesoneracao;
    t.vII = Currency();
    t.vIPI = n.totalIpi;
    t.vPIS = n.totalPis;
    t.vCOFINS = n.totalCofins;
    t.vNF = n.total;
    // A return reports no approximate tax burden in its totals.
    t.vTotTrib = devolucao ? Currency() : n.tribMun + n.tribEst + n.tribFed + n.tribImp;
    // The poverty-fund amount decides for all three: when it is zero, the destination and origin
    // ICMS shares are not written to the totals either.
    if (n.vfcpUfDest > Currency()) {
        t.vFCPUFDest = n.vfcpUfDest;
        t.vICMSUFDest = n.vicmsUfDest;
        t.vICMSUFRemet = n.vicmsUfRemet;
    }
    if (e.ativarReforma) {
        d.Total.IBSCBSTot.vBCIBSCBS = n.total;
        d.Total.IBSCBSTot.gIBS.vIBS = totalIbs;
        // The state total equals the whole IBS because the items carry no municipal amount filled
        // here.
        d.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = totalIbs;
        d.Total.IBSCBSTot.gCBS.vCBS = totalCbs;
    }
    // IBS, CBS and selective tax are added on top of the note's total: 1000.00 with 0.95 of IBS
    // and 8.55 of CBS gives 1009.50.
    d.Total.vNFTot = t.vNF + d.Total.IBSCBSTot.gIBS.vIBS + d.Total.IBSCBSTot.gCBS.vCBS + d.Total.ISTot.vIS;
}

// transp, autXML and the volumes.
void preencherTransporte(TNFe& d, const ortaga::nfe::NotaFiscal& n, const Emitente& e, Conexao& conexao,
                         pessoas::AuxiliaresPessoas& pessoas) {
    d.Transp.modFrete = posicao<TpcnModalidadeFrete>(n.tipoFrete.toInt());
    // Carrier data is written only for a real carrier: not the issuer's default one, not freight
    // type "5", and with a positive id. Otherwise the group is left as created.
    if (n.idTransportador != e.transportadorPadrao && n.tipoFrete != QLatin1String("5") &&
        n.idTransportador > 0) {
        try {
            const auto tr = pessoas.transportadoraDocumento(n.idTransportador);
            // A note that names a carrier must find it; stopping here avoids a document that
            // silently lacks it.
            if (!tr)
                throw Erro(QStringLiteral("sem transportador"));
            d.Transp.Transporta.CNPJCPF = tr->cnpj;
            d.Transp.Transporta.xNome = tr->nome;
            // A natural person's state registration is omitted. The comparison is exact, accent
            // and capitals included.
            if (tr->pessoa != QStringLiteral("FÍSICA"))
                d.Transp.Transporta.IE = tr->ie;
            d.Transp.Transporta.xEnder = tr->endereco;
            d.Transp.Transporta.xMun = tr->cidade;
            d.Transp.Transporta.UF = tr->uf;
        } catch (const std::exception&) {
            throw Erro(QStringLiteral("Erro no cadastro de transportador"));
        }
    }
    // autXML: in Bahia the accountant's document, or the state's own CNPJ.
    if (e.ufServicos == QLatin1String("BA")) {
        QString doc = ortaga::pessoas::Contadores(conexao).documento(e.codigo);
        if (doc.isEmpty())
            doc = QStringLiteral("13937073000156");
        d.autXML.Add().CNPJCPF = somenteDigitos(doc);
    }
    // One volume entry is added to every note, even when the quantity and weights are zero.
    TVolCollectionItem& vol = d.Transp.Vol.Add();
    vol.qVol = n.qvol;
    // A new NF-e starts with the field names as placeholders: what nobody typed is left out.
    const auto digitado = [](const QString& v, const char* marcador) {
        return v.trimmed().compare(QLatin1String(marcador), Qt::CaseInsensitive) == 0 ? QString()
                                                                                      : v.trimmed();
    };
    vol.esp = digitado(n.especie, "ESPECIE");
    vol.marca = digitado(n.marca, "MARCA");
    vol.nVol = n.numeracao;
    vol.pesoL = n.pesoL;
    vol.pesoB = n.pesoB;
}

// pag and cobr.
void preencherPagamento(TNFe& d, const ortaga::nfe::NotaFiscal& n, NotasFiscais& servico, int codigo,
                        bool devolucao) {
    TpagCollectionItem& pag = d.pag.Add();
    // A return involves no payment, yet the group is still added, with the "no payment" form and a
    // zero amount.
    if (devolucao) {
        pag.tPag = TpcnFormaPagamento::fpSemPagamento;
        pag.vPag = Currency();
    } else {
        pag.indPag = posicao<TpcnIndicadorPagamento>(n.indPag);
        pag.tPag = posicao<TpcnFormaPagamento>(n.tpPag);
        pag.vPag = n.total;
        // Card details belong only to these two stored positions. A brand outside 0 to 8 is
        // reported as "others" rather than converted to a position.
        if (n.tpPag == 2 || n.tpPag == 3) {
            pag.tpIntegra = n.tpIntegra == 0 ? TtpIntegra::tiPagIntegrado : TtpIntegra::tiPagNaoIntegrado;
            pag.CNPJ = somenteDigitos(n.cnpjCartao);
            pag.tBand = n.tpBandeira >= 0 && n.tpBandeira <= 8 ? posicao<TpcnBandeiraCartao>(n.tpBandeira)
                                                               : TpcnBandeiraCartao::bcOutros;
            pag.cAut = n.numeroAutorizacao;
        }
        // Kept outside the card branch because an instant payment also needs an integration type,
        // and here it is always the non-integrated one.
        if (pag.tPag == TpcnFormaPagamento::fpPagamentoInstantaneo)
            pag.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    }

    // cobr
    const QList<financeiro::ParcelaNFe> parcelas = servico.parcelas(codigo);
    // Billing needs an instalment-type indicator, a note that is not a return and at least one
    // stored instalment; without the last test an invoice would be written with no duplicates.
    if ((n.indPag == 1 || n.indPag == 2) && !devolucao && !parcelas.isEmpty()) {
        d.Cobr.Fat.nFat = QString::number(n.numero);
        d.Cobr.Fat.vOrig = n.total;
        d.Cobr.Fat.vDesc = Currency();
        d.Cobr.Fat.vLiq = n.total;
        int k = 0;
        for (const financeiro::ParcelaNFe& p : parcelas) {
            TDupCollectionItem& dup = d.Cobr.Dup.Add();
            // Numbers the instalments from 1, padded to three digits: 001, 002, 003. The number
            // follows the order in which the service returns them.
            dup.nDup = QStringLiteral("%1").arg(++k, 3, 10, QLatin1Char('0'));
            dup.dVenc = p.vencimento;
            dup.vDup = p.valor;
        }
    }
}

// infRespTec and infAdic.
void preencherInformacoes(TNFe& d, const ortaga::nfe::NotaFiscal& n, const Emitente& e,
                          const InstalacaoNFe& instalacao, Currency creditoSimples) {
    d.infRespTec.CNPJ = instalacao.respTecCnpj;
    d.infRespTec.xContato = instalacao.respTecContato;
    d.infRespTec.email = instalacao.respTecEmail;
    d.infRespTec.fone = instalacao.respTecFone;
    d.infRespTec.hashCSRT.clear();

    // infAdic
    QString credito;
    // Announced only when the issuer has a rate and at least one item gave credit. A base of
    // 1000.00 at 1.25% yields R$ 12,50.
    if (e.aliquotaSimples > Currency() && creditoSimples > Currency())
        credito = QStringLiteral("PERMITE O APROVEITAMENTO DE CRÉDITO NO VALOR DE  R$ %1 CORRESPONDENTE A "
                                 "ALÍQUOTA DE %2% NOS TERMOS DO ARTIGO 23 DA LC 123")
                      .arg(percentual(creditoSimples, e.aliquotaSimples).toBrazilian(2),
                           e.aliquotaSimples.toBrazilian(2));
    // A plate of six characters or fewer counts as not filled in. "ABC1D23" with state SP gives "
    // Placa Veículo:ABC1D23-SP".
    const QString placa = n.placa.trimmed().size() > 6 ? QStringLiteral(" Placa Veículo:") +
                                                             n.placa.trimmed() + QLatin1Char('-') + n.ufPlaca
                                                       : QString();
    // The parts keep a fixed order: credit, tax estimate, the taxpayer's remarks, plate. The line
    // breaks are written even when the remarks or the plate are empty.
    d.InfAdic.infCpl = credito + QStringLiteral(" Fonte IBPT - Valor Aprox.Tributos R$") +
                       (n.tribMun + n.tribEst + n.tribFed + n.tribImp).toBrazilian(2) +
                       QStringLiteral("\r\n") + n.obsContribuinte + QStringLiteral("\r\n") + placa;
    d.InfAdic.infAdFisco = n.obsFisco;
    d.compra.xPed = n.nPedido;
}

} // namespace

// Reads the stored note and its related records, fills a single document in the component,
// generates its XML, reconciles the item values with the subtotal and stores the key if the row
// has none. A missing note or a failed group leaves by exception, before anything is stored. The
// returned reference points into the component's own collection, so it is usable only while that
// entry exists. Warnings that do not stop the work are left in avisos, which each call empties
// first.
fiscal::nfe::NotaFiscal& DocumentoNFe::GerarNFe(TOrtaNFe& componente, int codigo, const QDateTime& agora) {
    avisos.clear();
    NotasFiscais servico(m_conexao, m_sessao);
    const std::optional<ortaga::nfe::NotaFiscal> lida = servico.ler(codigo);
    if (!lida)
        throw Erro(QStringLiteral("NF-e não encontrada."));
    const ortaga::nfe::NotaFiscal& n = *lida;
    // The note's own company issues it; the session's company is used only when the note records
    // none.
    const Emitente e = lerEmitente(m_conexao, n.fkEmpresa > 0 ? n.fkEmpresa : m_sessao.empresa);
    // Purpose "3" marks a return and movement "S" an outgoing one. The distinction matters because
    // payment and totals look at any return, while the IPI framing code looks only at outgoing
    // ones.
    const bool devolucao = n.finalidade == QLatin1String("3");
    const bool devolucaoSaida = devolucao && n.movimento == QLatin1String("S");
    pessoas::AuxiliaresPessoas pessoas(m_conexao);
    catalogo::AuxiliaresProduto auxProdutos(m_conexao);
    const std::optional<pessoas::DestinatarioDocumento> cliente = pessoas.destinatarioDocumento(n.idCliente);

    // Drops whatever the component held, so it contains just this document when the XML is
    // generated.
    componente.NotasFiscais().Clear();
    fiscal::nfe::NotaFiscal& nota = componente.NotasFiscais().Add();
    TNFe& d = nota.NFe();
    Currency totalIbs, totalCbs;

    // The sequence is part of the logic: dest reads the environment from ide, the items read the
    // recipient's state from dest, and the totals need the IBS and CBS accumulated by the items.
    preencherIde(d, n, e, cliente, servico, componente, codigo, agora, m_instalacao.versao, devolucao,
                 avisos);
    preencherEmitente(d, e);
    preencherDestinatario(d, cliente);
    const Currency creditoSimples = preencherItens(d, n, e, m_conexao, servico, auxProdutos, codigo,
                                                   devolucao, devolucaoSaida, totalIbs, totalCbs);
    preencherTotais(d, n, e, devolucao, totalIbs, totalCbs);
    preencherTransporte(d, n, e, m_conexao, pessoas);
    preencherPagamento(d, n, servico, codigo, devolucao);
    preencherInformacoes(d, n, e, m_instalacao, creditoSimples);

    nota.GerarXML();
    // The products' total must add up to the stored subtotal: the difference goes on the last item.
    if (d.Det.Count() > 0) {
        Currency soma;
        for (int k = 0; k < d.Det.Count(); ++k)
            soma += d.Det[k].Prod.vProd;
        // Compared after rounding to cents, so differences below that do not trigger a correction.
        if (arred2(soma) != arred2(n.subtotal)) {
            TProd& ultimo = d.Det[d.Det.Count() - 1].Prod;
            // Three items of 33.33 add up to 99.99; against a subtotal of 100.00 the last one
            // becomes 33.34. A negative difference lowers it in the same way.
            ultimo.vProd = ultimo.vProd + (n.subtotal - soma);
            // The unit price must again match value divided by quantity: 33.34 over 2 units gives
            // 16.67. A zero quantity keeps the old price, which avoids a division by zero.
            if (ultimo.qCom > Currency())
                ultimo.vUnCom =
                    ultimo.vProd.to<ortaga::Decimal<10>>() / ultimo.qCom.to<ortaga::Decimal<10>>();
            // The XML made above still holds the old item values, so it is generated again before
            // the key and text are saved.
            nota.GerarXML();
        }
    }
    // The first key and XML stay with the row.
    if (n.chave.trimmed().isEmpty()) {
        m_conexao.executar(
            QStringLiteral(
                "UPDATE NFE_MASTER SET CHAVE = :K, XML = :X WHERE CODIGO = :C AND (CHAVE IS NULL OR "
                "TRIM(CHAVE) = '')"),
            {{QStringLiteral(":K"), nota.NumID()},
             {QStringLiteral(":X"), nota.XMLOriginal()},
             {QStringLiteral(":C"), codigo}});
    }
    return nota;
}

} // namespace ortaga::nfe
