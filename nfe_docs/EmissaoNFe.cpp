#include "EmissaoNFe.h"

#include "AuxiliaresFinanceiros.h"
#include "AuxiliaresPessoas.h"
#include "AuxiliaresProduto.h"
#include "Contadores.h"
#include "DMEstoque.h"
#include "EmissaoNFCe.h"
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

namespace {

const QString kSuporte = QStringLiteral("Entre em contato com o suporte técnico");

bool em(int s, std::initializer_list<int> lista) {
    for (int x : lista)
        if (s == x)
            return true;
    return false;
}

template <typename E> E posicao(int valor) {
    return static_cast<E>(valor < 0 ? 0 : valor);
}

// The company row and the fiscal settings the document reads.
struct Emitente {
    int codigo = 0;
    QString cnpj, ie, razao, fantasia, im, cnae, endereco, numero, complemento, bairro, cidade, uf, cep, fone;
    QString obsFisco;
    int idCidade = 0, idUf = 0, crt = 0;
    bool informarGtin = false, ativarReforma = false, enviarEmail = false;
    QString exibeEstoqueFiscal;
    Currency aliquotaSimples;
    // VENDAS_PARAMETROS
    bool temParametros = false;
    int ambiente = 0, formaEmissao = 0, transportadorPadrao = 0;
    QString ufServicos;
};

Emitente lerEmitente(const Conexao& conexao, int empresa) {
    Consulta c(
        conexao,
        QStringLiteral("SELECT CODIGO, CNPJ, IE, RAZAO, FANTASIA, IM, CNAE, ENDERECO, NUMERO, COMPLEMENTO, "
                       "BAIRRO, CIDADE, UF, CEP, FONE, OBSFISCO, ID_CIDADE, ID_UF, CRT, INFORMAR_GTIN, "
                       "ATIVAR_REFORMA, ENVIAR_EMAIL_NFE, EXIBE_ESTOQUE_FISCAL, ALIQUOTA_SIMPLES FROM "
                       "EMPRESA WHERE CODIGO = :E"));
    c.bind(QStringLiteral(":E"), empresa).executar();
    Emitente e;
    if (!c.proximo())
        throw Erro(QStringLiteral("Empresa não encontrada."));
    const auto t = [&](const char* col) { return c.texto(QLatin1String(col)).trimmed(); };
    e.codigo = empresa;
    e.cnpj = t("CNPJ");
    e.ie = t("IE");
    e.razao = t("RAZAO");
    e.fantasia = t("FANTASIA");
    e.im = t("IM");
    e.cnae = t("CNAE");
    e.endereco = t("ENDERECO");
    e.numero = t("NUMERO");
    e.complemento = t("COMPLEMENTO");
    e.bairro = t("BAIRRO");
    e.cidade = t("CIDADE");
    e.uf = t("UF");
    e.cep = t("CEP");
    e.fone = t("FONE");
    e.obsFisco = c.texto(QStringLiteral("OBSFISCO"));
    e.idCidade = int(c.inteiro(QStringLiteral("ID_CIDADE")));
    e.idUf = int(c.inteiro(QStringLiteral("ID_UF")));
    e.crt = int(c.inteiro(QStringLiteral("CRT")));
    e.informarGtin = t("INFORMAR_GTIN") == QLatin1String("S");
    e.ativarReforma = t("ATIVAR_REFORMA") == QLatin1String("S");
    e.enviarEmail = t("ENVIAR_EMAIL_NFE") == QLatin1String("S");
    e.exibeEstoqueFiscal = t("EXIBE_ESTOQUE_FISCAL");
    e.aliquotaSimples = c.moeda(QStringLiteral("ALIQUOTA_SIMPLES"));
    Consulta p(conexao, QStringLiteral("SELECT AMBIENTE, FORMAEMISSAO, TRANSPORTADOR_PADRAO, UF FROM "
                                       "VENDAS_PARAMETROS WHERE EMPRESA = :E"));
    p.bind(QStringLiteral(":E"), empresa).executar();
    if (p.proximo()) {
        e.temParametros = true;
        e.ambiente = int(p.inteiro(QStringLiteral("AMBIENTE")));
        e.formaEmissao = int(p.inteiro(QStringLiteral("FORMAEMISSAO")));
        e.transportadorPadrao = int(p.inteiro(QStringLiteral("TRANSPORTADOR_PADRAO")));
        e.ufServicos = p.texto(QStringLiteral("UF")).trimmed();
    }
    return e;
}

// States whose SVC is the one of Rio Grande do Sul.
bool contingenciaRS(int cUF) {
    return em(cUF, {13, 21, 26, 29, 41, 50, 51, 52});
}

int inteiroDigitos(const QString& texto) {
    bool ok = false;
    const int v = somenteDigitos(texto).toInt(&ok);
    if (!ok)
        throw Erro(QStringLiteral("Número inválido: %1").arg(texto));
    return v;
}

// The PIS/COFINS codes "01" ... "09", "49", "99" as the model's values; anything else the first one.
template <typename E>
E cstPisCofins(const QString& cst, std::initializer_list<std::pair<const char*, E>> tabela) {
    for (const auto& [codigo, valor] : tabela)
        if (cst.trimmed() == QLatin1String(codigo))
            return valor;
    return tabela.begin()->second;
}

Currency arred2(Currency v) {
    return v.rounded(2);
}

} // namespace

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

TCSTIcms cstIcmsDoItem(const QString& cst, bool combustivel) {
    const QString s = cst.trimmed().right(2);
    static const QStringList validos = {"00", "10", "20", "30", "40", "41", "45",
                                        "50", "51", "60", "70", "80", "81", "90"};
    if (s.size() != 2 || !validos.contains(s))
        return TCSTIcms::cstVazio;
    if (s == QLatin1String("60") && combustivel)
        return TCSTIcms::cstRep60;
    bool ok = false;
    const TCSTIcms v = dfeConversao::StrToCSTICMS(ok, s);
    return ok ? v : TCSTIcms::cstVazio;
}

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
        QString natOp;
        for (const catalogo::CfopAtivo& c : servico.cfops())
            if (c.codigo == n.cfop)
                natOp = c.descricao;
        d.Ide.natOp = natOp.left(30).trimmed();
        d.Ide.indFinal = n.consumidorFinal == QLatin1String("S") ? TpcnConsumidorFinal::cfConsumidorFinal
                                                                 : TpcnConsumidorFinal::cfNao;
        d.Ide.indPres = TpcnPresencaComprador::pcPresencial;
        d.Ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
        d.Ide.modelo = 55;
        d.Ide.serie = inteiroDigitos(n.serie);
        d.Ide.nNF = n.numero;
        d.Ide.cNF = inteiroDigitos(n.cnf);
        d.Ide.dEmi = QDateTime(n.dataEmissao, QTime(0, 0));
        d.Ide.dSaiEnt = QDateTime(n.dataSaida.isValid() ? n.dataSaida : n.dataEmissao, agora.time());
        d.Ide.hSaiEnt = agora;
        d.Ide.tpNF = n.movimento == QLatin1String("S") ? TTipoNFe::tnSaida : TTipoNFe::tnEntrada;
        if (e.formaEmissao == 0)
            d.Ide.tpEmis = TOrtaTipoEmissao::teNormal;
        else if (e.formaEmissao == 1)
            d.Ide.tpEmis = contingenciaRS(e.idUf) ? TOrtaTipoEmissao::teSVCRS : TOrtaTipoEmissao::teSVCAN;
        d.Ide.tpAmb = e.ambiente == 0 ? TOrtaTipoAmbiente::taProducao : TOrtaTipoAmbiente::taHomologacao;
        d.Ide.verProc = versao.isEmpty() ? QStringLiteral("1.0") : versao;
        d.Ide.cUF = e.idUf;
        d.Ide.cMunFG = e.idCidade;
        d.Ide.idDest = cliente && cliente->uf != e.uf ? TpcnDestinoOperacao::doInterestadual
                                                      : TpcnDestinoOperacao::doInterna;
        d.Ide.finNFe = posicao<TpcnFinalidadeNFe>(n.finalidade.toInt());
        bool seguir = true;
        if (e.formaEmissao != 0) {
            if (n.motivoContingencia.trimmed().isEmpty()) {
                avisos << QStringLiteral("Justificativa da contingência não configurada!");
                seguir = false;
            } else {
                d.Ide.xJust = n.motivoContingencia.trimmed();
                d.Ide.dhCont = agora;
            }
        }
        if (seguir && (n.cfop == 5929 || n.cfop == 6929 || n.finalidade == QLatin1String("1") || devolucao))
            for (const Referencia& r : servico.referencias(codigo))
                d.Ide.NFref.Add().refNFe = r.referencia.trimmed();
        if (seguir && componente.DANFE())
            d.Ide.tpImp = componente.DANFE()->TipoDANFE();
    } catch (const std::exception&) {
        throw Erro(QStringLiteral("Erro na configuração da NFe!\r\n") + kSuporte);
    }
}

void preencherEmitente(TNFe& d, const ortaga::nfe::NotaFiscal& n, const Emitente& e, bool devolucaoSaida) {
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
        if (devolucaoSaida)
            d.Emit.CRT = n.baseIcms > Currency() ? TpcnCRT::crtRegimeNormal : TpcnCRT::crtSimplesNacional;
        else if (e.crt >= 1 && e.crt <= 4)
            d.Emit.CRT = posicao<TpcnCRT>(e.crt - 1);
    } catch (const std::exception&) {
        throw Erro(QStringLiteral("Erro no cadastro do emitente!"));
    }
}

void preencherDestinatario(TNFe& d, const std::optional<pessoas::DestinatarioDocumento>& cliente) {
    try {
        if (!cliente)
            throw Erro(QStringLiteral("sem destinatário"));
        d.Dest.CNPJCPF = somenteDigitos(cliente->cnpj);
        d.Dest.ISUF.clear();
        d.Dest.xNome = d.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao
                           ? QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                           : cliente->razao;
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
            d.Dest.indIEDest = TindIEDest::inNaoContribuinte;
            d.Dest.IE.clear();
        } else if (isento == 3) {
            throw Erro(QStringLiteral("contribuinte não informado"));
        }
        QString fone;
        for (const QString& f : {cliente->fone1, cliente->fone2, cliente->celular1})
            if (fone.isEmpty())
                fone = somenteDigitos(f);
        if (fone.isEmpty())
            fone = somenteDigitos(cliente->celular2);
        d.Dest.EnderDest.fone = fone;
        d.Dest.EnderDest.CEP = inteiroDigitos(cliente->cep);
        d.Dest.EnderDest.xLgr = cliente->endereco;
        d.Dest.EnderDest.nro = cliente->numero;
        d.Dest.EnderDest.xBairro = cliente->bairro;
        d.Dest.EnderDest.xCpl.clear();
        d.Dest.EnderDest.cMun = cliente->codMun;
        d.Dest.EnderDest.xMun = cliente->municipio;
        d.Dest.EnderDest.UF = cliente->uf;
        d.Dest.EnderDest.cPais = 1058;
        d.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    } catch (const std::exception&) {
        throw Erro(QStringLiteral("Erro no cadastro de destinatário!"));
    }
}

// det/prod: the item's product, its codes, quantities and values, fuel data and tax burden.
void preencherProduto(TDetCollectionItem& det, const ItemNFe& i,
                      const std::optional<catalogo::Produto>& produto, const ortaga::nfe::NotaFiscal& n,
                      const Emitente& e, const TNFe& d, const QHash<int, QString>& infoAdicionais) {
    const auto campo = [&](const char* c) { return produto ? produto->texto(QLatin1String(c)) : QString(); };
    const auto numero = [&](const char* c) {
        return produto ? produto->numero(QLatin1String(c)) : Currency();
    };
    const bool combustivel = campo("COMBUSTIVEL").trimmed() == QLatin1String("S");
    TProd& p = det.Prod;
    p.nItem = i.item;
    p.cProd = i.idProduto != 0 ? QString::number(i.idProduto) : QStringLiteral("CFOP9999");
    const QString barra = i.codBarra.trimmed();
    const bool gtin = barra.startsWith(QLatin1String("789")) || barra.startsWith(QLatin1String("790"));
    p.cEAN = p.cEANTrib = QStringLiteral("SEM GTIN");
    if (e.informarGtin && !barra.isEmpty() && barra != QLatin1String("SEM GTIN") &&
        barra != QLatin1String("777") && gtin)
        p.cEAN = p.cEANTrib = barra;
    if (e.informarGtin && !barra.isEmpty() && barra != QLatin1String("SEM GTIN") && !gtin)
        p.cBarra = p.cBarraTrib = barra;
    p.xProd = produto ? produto->descricao() : i.descricao;
    p.NCM = i.ncm.trimmed();
    p.EXTIPI.clear();
    p.CFOP = i.cfop.trimmed();
    p.uCom = p.uTrib = i.unidade.trimmed();
    p.qCom = p.qTrib = i.qtd;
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
    icms.motDesICMS = posicao<TpcnMotivoDesoneracaoICMS>(campo("MOTIVO_DESONERACAO").toInt());
    det.infAdProd = infoAdicionais.value(i.codigo).trimmed();
    if (!i.descricaoComplementar.trimmed().isEmpty())
        det.infAdProd = i.descricaoComplementar.trimmed();
    if (combustivel) {
        p.comb.cProdANP = campo("ANP").toInt();
        p.comb.descANP = campo("DESCRICAO");
        p.uTrib = QStringLiteral("KG");
        p.comb.UFcons = d.Dest.EnderDest.UF;
        p.comb.pGLP = numero("GLP");
        p.comb.pGNn = numero("GNN");
        p.comb.pGNi = numero("GNI");
        p.comb.vPart = numero("PESO_LIQ");
    }
    det.Imposto.vTotTrib = i.tribImp + i.tribMun + i.tribEst + i.tribFed;
}

// det/ICMS: the item's ICMS, ST, deferral and destination-state groups.
void preencherIcms(TDetCollectionItem& det, const ItemNFe& i, const std::optional<catalogo::Produto>& produto,
                   const ortaga::nfe::NotaFiscal& n, const Emitente& e, const TNFe& d,
                   catalogo::AuxiliaresProduto& auxProdutos, bool devolucao, bool devolucaoSaida) {
    const auto campo = [&](const char* c) { return produto ? produto->texto(QLatin1String(c)) : QString(); };
    const bool combustivel = campo("COMBUSTIVEL").trimmed() == QLatin1String("S");
    TICMS& icms = det.Imposto.ICMS;
    // Zeroed first; the groups below fill what the item has.
    icms.modBCST = TpcnDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    icms.pMVAST = icms.pRedBCST = icms.vBCST = icms.pICMSST = icms.vICMSST = Currency();
    icms.pRedBC = icms.vBCSTRet = icms.vICMSSTRet = icms.pST = icms.vICMSSubstituto = Currency();
    if (i.vicmsDeson > Currency()) {
        icms.vICMSDeson = i.vicmsDeson;
        icms.motDesICMS = posicao<TpcnMotivoDesoneracaoICMS>(i.motDesIcms);
    }
    const bool normal = devolucaoSaida ? i.aliqIcms > Currency() : e.crt != 1;
    if (normal) {
        if (e.crt == 2 || e.crt == 3 || devolucaoSaida)
            icms.CST = cstIcmsDoItem(i.cst, combustivel);
    } else {
        bool ok = false;
        const TCSOSNIcms cs = dfeConversao::StrToCSOSNIcms(ok, i.csosn.trimmed());
        icms.CSOSN = ok ? cs : TCSOSNIcms::csosnVazio;
    }
    const int origem = campo("ORIGEM").toInt();
    icms.orig =
        origem >= 1 && origem <= 8 ? posicao<TOrigemMercadoria>(origem) : TOrigemMercadoria::oeNacional;
    if (i.aliqIcms > Currency()) {
        icms.modBC = TpcnDeterminacaoBaseIcms::dbiValorOperacao;
        icms.vBC = i.baseIcms;
        icms.pICMS = i.aliqIcms;
        icms.vICMS = i.valorIcms;
    }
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
        icms.pICMSST = i.aliqIcmsSt > Currency()
                           ? i.aliqIcmsSt
                           : auxProdutos.BuscaIcms(QString(), d.Dest.EnderDest.UF, d.Dest.EnderDest.UF);
        icms.vICMSST = i.valorIcmsSt;
    }
    if (cstTermina(i.cst, {"51"})) {
        icms.pDif = i.picmsDiferido;
        icms.vICMSDif = i.vicmsDiferido;
        icms.pRedBC = Currency();
    }
    if (n.consumidorFinal == QLatin1String("S") &&
        (csosnEm(i.csosn, {"102", "103", "400", "500"}) ||
         cstTermina(i.cst, {"00", "20", "40", "41", "60"})) &&
        i.vbcUfDest > Currency()) {
        TICMSUFDest& u = det.Imposto.ICMSUFDest;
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
        bool ok = false;
        const TpcnCstIpi c = dfeConversaoNFe::StrToCSTIPI(ok, i.cstIpi.trimmed());
        ipi.CST = ok ? c : TpcnCstIpi::ipi00;
    }
    const QString enq = devolucaoSaida ? i.codEnqIpi : campo("COD_ENQ_IPI");
    if (!enq.isNull() &&
        !(produto && !devolucaoSaida && produto->valor(QStringLiteral("COD_ENQ_IPI")).isNull()))
        ipi.cEnq = enq.trimmed();
    ipi.clEnq = QStringLiteral("999");
    ipi.CNPJProd.clear();
    ipi.cSelo.clear();
    ipi.qSelo = 0;
    ipi.vBC = ipi.qUnid = ipi.vUnid = ipi.pIPI = ipi.vIPI = Currency();
    if (i.aliqIpi > Currency()) {
        ipi.vBC = i.baseIpi;
        ipi.qUnid = i.qtd;
        ipi.vUnid = i.preco;
        ipi.pIPI = i.aliqIpi;
        ipi.vIPI = i.valorIpi;
    }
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
    if (e.ativarReforma) {
        TIBSCBS& r = det.Imposto.IBSCBS;
        OrtaDFe::Conversao::TryStrToCSTIBSCBS(i.cstIbs.trimmed(), r.CST);
        r.cClassTrib = i.ctrib.trimmed();
        TgIBSCBS& g = r.gIBSCBS;
        g.vBC = i.total - i.desconto + i.outros;
        g.gIBSUF.pIBSUF = i.aliqIbs.to<ortaga::Decimal<4>>();
        g.gIBSUF.vIBSUF = percentual(g.vBC, i.aliqIbs);
        g.gCBS.pCBS = i.aliqCbs.to<ortaga::Decimal<4>>();
        g.gCBS.vCBS = percentual(g.vBC, i.aliqCbs);
        totalCbs += g.gCBS.vCBS;
        g.vIBS = g.gIBSUF.vIBSUF + g.gIBSMun.vIBSMun;
        totalIbs += g.vIBS;
        det.vItem = p.vProd + g.vIBS + g.gCBS.vCBS + det.Imposto.ISel.vIS;
    }
}

// det: every item; returns the base of the simplified regime's credit.
Currency preencherItens(TNFe& d, const ortaga::nfe::NotaFiscal& n, const Emitente& e, Conexao& conexao,
                        NotasFiscais& servico, catalogo::AuxiliaresProduto& auxProdutos, int codigo,
                        bool devolucao, bool devolucaoSaida, Currency& totalIbs, Currency& totalCbs) {
    const std::vector<ItemNFe> itens = servico.itens(codigo);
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
        if (csosnEm(i.csosn, {"101", "201", "900"}))
            creditoSimples += i.total;
        TDetCollectionItem& det = d.Det.Add();
        try {
            const std::optional<catalogo::Produto> produto = produtos.ler(i.idProduto);
            preencherProduto(det, i, produto, n, e, d, infoAdicionais);
            preencherIcms(det, i, produto, n, e, d, auxProdutos, devolucao, devolucaoSaida);
            preencherIpiPisCofins(det, i, produto, devolucaoSaida);
            preencherIbsCbs(det, i, e, totalIbs, totalCbs);
        } catch (const std::exception&) {
            throw Erro(QStringLiteral("Erro no cadastro do produto\r\nItem: %1\r\n").arg(i.item) + kSuporte);
        }
    }
    return creditoSimples;
}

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
    t.vTotTrib = devolucao ? Currency() : n.tribMun + n.tribEst + n.tribFed + n.tribImp;
    if (n.vfcpUfDest > Currency()) {
        t.vFCPUFDest = n.vfcpUfDest;
        t.vICMSUFDest = n.vicmsUfDest;
        t.vICMSUFRemet = n.vicmsUfRemet;
    }
    if (e.ativarReforma) {
        d.Total.IBSCBSTot.vBCIBSCBS = n.total;
        d.Total.IBSCBSTot.gIBS.vIBS = totalIbs;
        d.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = totalIbs;
        d.Total.IBSCBSTot.gCBS.vCBS = totalCbs;
    }
    d.Total.vNFTot = t.vNF + d.Total.IBSCBSTot.gIBS.vIBS + d.Total.IBSCBSTot.gCBS.vCBS + d.Total.ISTot.vIS;
}

// transp, autXML and the volumes.
void preencherTransporte(TNFe& d, const ortaga::nfe::NotaFiscal& n, const Emitente& e, Conexao& conexao,
                         pessoas::AuxiliaresPessoas& pessoas) {
    d.Transp.modFrete = posicao<TpcnModalidadeFrete>(n.tipoFrete.toInt());
    if (n.idTransportador != e.transportadorPadrao && n.tipoFrete != QLatin1String("5") &&
        n.idTransportador > 0) {
        try {
            const auto tr = pessoas.transportadoraDocumento(n.idTransportador);
            if (!tr)
                throw Erro(QStringLiteral("sem transportador"));
            d.Transp.Transporta.CNPJCPF = tr->cnpj;
            d.Transp.Transporta.xNome = tr->nome;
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
    TVolCollectionItem& vol = d.Transp.Vol.Add();
    vol.qVol = n.qvol;
    vol.esp = n.especie;
    vol.marca = n.marca;
    vol.nVol = n.numeracao;
    vol.pesoL = n.pesoL;
    vol.pesoB = n.pesoB;
}

// pag and cobr.
void preencherPagamento(TNFe& d, const ortaga::nfe::NotaFiscal& n, NotasFiscais& servico, int codigo,
                        bool devolucao) {
    TpagCollectionItem& pag = d.pag.Add();
    if (devolucao) {
        pag.tPag = TpcnFormaPagamento::fpSemPagamento;
        pag.vPag = Currency();
    } else {
        pag.indPag = posicao<TpcnIndicadorPagamento>(n.indPag);
        pag.tPag = posicao<TpcnFormaPagamento>(n.tpPag);
        pag.vPag = n.total;
        if (n.tpPag == 2 || n.tpPag == 3) {
            pag.tpIntegra = n.tpIntegra == 0 ? TtpIntegra::tiPagIntegrado : TtpIntegra::tiPagNaoIntegrado;
            pag.CNPJ = somenteDigitos(n.cnpjCartao);
            pag.tBand = n.tpBandeira >= 0 && n.tpBandeira <= 8 ? posicao<TpcnBandeiraCartao>(n.tpBandeira)
                                                               : TpcnBandeiraCartao::bcOutros;
            pag.cAut = n.numeroAutorizacao;
        }
        if (pag.tPag == TpcnFormaPagamento::fpPagamentoInstantaneo)
            pag.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    }

    // cobr
    const QList<financeiro::ParcelaNFe> parcelas = servico.parcelas(codigo);
    if ((n.indPag == 1 || n.indPag == 2) && !devolucao && !parcelas.isEmpty()) {
        d.Cobr.Fat.nFat = QString::number(n.numero);
        d.Cobr.Fat.vOrig = n.total;
        d.Cobr.Fat.vDesc = Currency();
        d.Cobr.Fat.vLiq = n.total;
        int k = 0;
        for (const financeiro::ParcelaNFe& p : parcelas) {
            TDupCollectionItem& dup = d.Cobr.Dup.Add();
            dup.nDup = QStringLiteral("%1").arg(++k, 3, 10, QLatin1Char('0'));
            dup.dVenc = QDateTime(p.vencimento, QTime(0, 0));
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
    if (e.aliquotaSimples > Currency() && creditoSimples > Currency())
        credito = QStringLiteral("PERMITE O APROVEITAMENTO DE CRÉDITO NO VALOR DE  R$ %1 CORRESPONDENTE A "
                                 "ALÍQUOTA DE %2% NOS TERMOS DO ARTIGO 23 DA LC 123")
                      .arg(percentual(creditoSimples, e.aliquotaSimples).toBrazilian(2),
                           e.aliquotaSimples.toBrazilian(2));
    const QString placa = n.placa.trimmed().size() > 6 ? QStringLiteral(" Placa Veículo:") +
                                                             n.placa.trimmed() + QLatin1Char('-') + n.ufPlaca
                                                       : QString();
    d.InfAdic.infCpl = credito + QStringLiteral(" Fonte IBPT - Valor Aprox.Tributos R$") +
                       (n.tribMun + n.tribEst + n.tribFed + n.tribImp).toBrazilian(2) +
                       QStringLiteral("\r\n") + n.obsContribuinte + QStringLiteral("\r\n") + placa;
    d.InfAdic.infAdFisco = n.obsFisco;
    d.compra.xPed = n.nPedido;
}

} // namespace

fiscal::nfe::NotaFiscal& DocumentoNFe::GerarNFe(TOrtaNFe& componente, int codigo, const QDateTime& agora) {
    avisos.clear();
    NotasFiscais servico(m_conexao, m_sessao);
    const std::optional<ortaga::nfe::NotaFiscal> lida = servico.ler(codigo);
    if (!lida)
        throw Erro(QStringLiteral("NF-e não encontrada."));
    const ortaga::nfe::NotaFiscal& n = *lida;
    const Emitente e = lerEmitente(m_conexao, n.fkEmpresa > 0 ? n.fkEmpresa : m_sessao.empresa);
    const bool devolucao = n.finalidade == QLatin1String("3");
    const bool devolucaoSaida = devolucao && n.movimento == QLatin1String("S");
    pessoas::AuxiliaresPessoas pessoas(m_conexao);
    catalogo::AuxiliaresProduto auxProdutos(m_conexao);
    const std::optional<pessoas::DestinatarioDocumento> cliente = pessoas.destinatarioDocumento(n.idCliente);

    componente.NotasFiscais().Clear();
    fiscal::nfe::NotaFiscal& nota = componente.NotasFiscais().Add();
    TNFe& d = nota.NFe();
    Currency totalIbs, totalCbs;

    preencherIde(d, n, e, cliente, servico, componente, codigo, agora, m_instalacao.versao, devolucao,
                 avisos);
    preencherEmitente(d, n, e, devolucaoSaida);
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
        if (arred2(soma) != arred2(n.subtotal)) {
            TProd& ultimo = d.Det[d.Det.Count() - 1].Prod;
            ultimo.vProd = ultimo.vProd + (n.subtotal - soma);
            if (ultimo.qCom > Currency())
                ultimo.vUnCom =
                    ultimo.vProd.to<ortaga::Decimal<10>>() / ultimo.qCom.to<ortaga::Decimal<10>>();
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

namespace {

TNFeRecepcao& envio(TOrtaNFe& nfe) {
    return static_cast<TNFeRecepcao&>(*nfe.WebServices().Enviar);
}

QString mensagemDeExcecao(const std::exception& e) {
    if (const auto* x = dynamic_cast<const Erro*>(&e))
        return x->mensagem();
    return QString::fromUtf8(e.what());
}

// The payment code of the NF-e as the kind of payment method (15 and 16 have none).
QString tipoDoPagamento(int tpPag) {
    static const QMap<int, QString> tipos = {{0, "D"},  {1, "Q"},  {2, "C"},  {3, "E"}, {4, "F"},  {5, "T"},
                                             {6, "T"},  {7, "T"},  {8, "T"},  {9, "T"}, {10, "B"}, {11, "T"},
                                             {12, "P"}, {13, "T"}, {14, "T"}, {17, "T"}};
    return tipos.value(tpPag);
}

} // namespace

QList<pos_fiscal::PagamentoAcumulado> pagamentosAcumulados(Conexao& conexao, const Sessao& sessao,
                                                           const ortaga::nfe::NotaFiscal& n) {
    QList<pos_fiscal::PagamentoAcumulado> pagamentos;
    if (n.finalidade == QLatin1String("3"))
        return pagamentos;
    if (n.fkVenda > 0) {
        for (const pos::LinhaPagamento& p : pos::FechaVenda(conexao, sessao).linhas(n.fkVenda))
            pagamentos.append(pos_fiscal::PagamentoAcumulado{p.descricao, p.valor});
    } else if (const QString tipo = tipoDoPagamento(n.tpPag); !tipo.isEmpty()) {
        pagamentos.append(pos_fiscal::PagamentoAcumulado{
            financeiro::AuxiliaresFinanceiros(conexao).descricaoFpg(tipo), n.total});
    }
    return pagamentos;
}

TransmissaoNFe::TransmissaoNFe(Conexao& conexao, const Sessao& sessao, pos_fiscal::TdmNFe& dm,
                               InstalacaoNFe instalacao)
    : m_conexao(conexao), m_sessao(sessao), m_dm(dm), m_instalacao(std::move(instalacao)) {
    configurarComponente = [this](TOrtaNFe&) { m_dm.ConfiguraNFe(QStringLiteral("NFe")); };
}

bool TransmissaoNFe::consultarAutorizada() {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    try {
        nfe.Consultar(QString(), false);
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -312: ") + mensagemDeExcecao(e));
    }
    return nfe.NotasFiscais().Count() == 1 && nfe.NotasFiscais()[0].Confirmada();
}

void TransmissaoNFe::prepararComponente(const DialogoEnvio& d) {
    try {
        configurarComponente(m_dm.OrtaNFe());
    } catch (const std::exception& e) {
        GravaLog(QStringLiteral("Erro -316: ") + mensagemDeExcecao(e));
        d.erro(QStringLiteral("Erro: ") + mensagemDeExcecao(e) + QStringLiteral("\r\n") + kSuporte);
    }
    try {
        m_dm.ImpressoraA4NFe(QStringLiteral("NFe"));
    } catch (const std::exception& e) {
        const QString m = mensagemDeExcecao(e);
        GravaLog(QStringLiteral("Erro -315: ") + m);
        if (m.contains(QStringLiteral("Porta não definida")))
            d.avisar(QStringLiteral(
                "Erro: Verifique se a impressora foi configurada corretamente ou está desligada"));
        else
            d.erro(QStringLiteral("Erro: ") + m + QStringLiteral("\r\n") + kSuporte);
    }
}

DesfechoNFe TransmissaoNFe::Transmitir(int codigo, const DialogoEnvio& d) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    prepararComponente(d);
    NotasFiscais servico(m_conexao, m_sessao);
    const std::optional<ortaga::nfe::NotaFiscal> lida = servico.ler(codigo);
    const std::optional<EstadoNFe> estado = lida ? EstadoNFe::daLetra(lida->situacao) : std::nullopt;
    if (!estado || !estado->transmissivel())
        return DesfechoNFe::Nada;
    const Emitente e = lerEmitente(m_conexao, lida->fkEmpresa > 0 ? lida->fkEmpresa : m_sessao.empresa);
    if (!e.temParametros) {
        d.informar(QStringLiteral("Configure os parâmetros para emissão da NFe!"));
        return DesfechoNFe::Nada;
    }
    if (e.formaEmissao != 0 && lida->situacao == situacao::Contingencia) {
        d.informar(QStringLiteral("NFe já foi transmitida em modo de contingência!"));
        return DesfechoNFe::Nada;
    }
    try {
        if (lida->situacao == situacao::Contingencia) {
            // Signed and handed over in contingency: sent as it was, never rebuilt under another key.
            Consulta x(m_conexao, QStringLiteral("SELECT XML FROM NFE_MASTER WHERE CODIGO = :C"));
            x.bind(QStringLiteral(":C"), codigo).executar();
            nfe.NotasFiscais().Clear();
            if (!x.proximo() || !nfe.NotasFiscais().LoadFromString(x.texto(QStringLiteral("XML"))) ||
                nfe.NotasFiscais().Count() != 1)
                throw Erro(QStringLiteral("Erro XML não encontrado"));
        } else {
            DocumentoNFe documento(m_conexao, m_sessao, m_instalacao);
            documento.GerarNFe(nfe, codigo);
            for (const QString& a : documento.avisos)
                d.avisar(a);
            // Off-line contingency: signed and kept, nothing sent. The SVC contingency (1) is sent to the
            // SVC authority below like a normal NF-e.
            if (e.formaEmissao != 0 && e.formaEmissao != 1) {
                fiscal::nfe::NotaFiscal& nota = nfe.NotasFiscais()[0];
                nota.Assinar();
                m_conexao.executar(
                    QStringLiteral(
                        "UPDATE NFE_MASTER SET CHAVE = :K, XML = :X, SITUACAO = '7' WHERE CODIGO = :C"),
                    {{QStringLiteral(":K"), nota.NumID()},
                     {QStringLiteral(":X"), nota.XMLAssinado()},
                     {QStringLiteral(":C"), codigo}});
                return DesfechoNFe::Contingencia;
            }
        }
        if (d.perguntar(QStringLiteral("Deseja visualizar a NF-e?"))) {
            try {
                d.visualizar(nfe);
            } catch (const std::exception& x) {
                GravaLog(QStringLiteral("Erro -279: ") + mensagemDeExcecao(x));
                d.erro(QStringLiteral("Erro ao visualizar a NFe!\r\n") + mensagemDeExcecao(x) +
                       QStringLiteral("\r\n") + kSuporte);
            }
        }
        if (!d.perguntar(QStringLiteral("Deseja enviar a NF-e?")))
            return DesfechoNFe::Nada;

        bool ok = false;
        QString falha;
        try {
            pos_fiscal::EnvioLote lote;
            lote.lote = QString::number(codigo);
            ok = pos_fiscal::enviarLote(nfe, lote);
        } catch (const std::exception& x) {
            falha = mensagemDeExcecao(x);
            GravaLog(QStringLiteral("Erro -312: ") + falha);
        }
        fiscal::nfe::NotaFiscal& nota = nfe.NotasFiscais()[0];
        const TNFeRecepcao& env = envio(nfe);
        // An answer about another access key settles nothing of this NF-e: it stays open, asked again.
        if (const QString outra = pos_fiscal::chaveDeOutroDocumento(nfe, nota.NumID()); !outra.isEmpty()) {
            const QString r =
                QStringLiteral("A resposta da SEFAZ se refere a outra chave de acesso (%1).").arg(outra);
            GravaLog(QStringLiteral("Erro -252: NFe %1: ").arg(nota.NumID()) + r);
            d.erro(QStringLiteral("NF-e não foi autorizada!\r\n") + r + QStringLiteral("\r\n") + kSuporte);
            return DesfechoNFe::Rejeitada;
        }
        const int protocolo = nota.NFe().procNFe.cStat;
        if (ok || em(protocolo, {100, 150}))
            return autorizada(codigo, d, protocolo, nota.NFe().procNFe.xMotivo);
        const int envioStatus = env.cStat;
        GravaLog(QStringLiteral("Erro -312: %1 - %2").arg(envioStatus).arg(env.xMotivo));
        const QString motivo =
            nota.NFe().procNFe.xMotivo.isEmpty() ? env.xMotivo : nota.NFe().procNFe.xMotivo;
        // A duplicate may be this very NF-e, authorised while its answer was lost: the query tells.
        const auto duplicidade = [&]() {
            if (consultarAutorizada()) {
                const TNFe& doc = nfe.NotasFiscais()[0].NFe();
                return autorizada(codigo, d, doc.procNFe.cStat, doc.procNFe.xMotivo);
            }
            return gravarFinal(codigo, *estado, EstadoNFe::Duplicidade, DesfechoNFe::Duplicidade, false,
                               protocolo > 0 ? protocolo : envioStatus, motivo, d);
        };
        if (envioStatus == 101) {
            consultarAutorizada();
            return gravarFinal(codigo, *estado, EstadoNFe::Cancelada, DesfechoNFe::Cancelada, false,
                               envioStatus, motivo, d);
        }
        if (TOrtaNFe::CstatDenegada(envioStatus))
            return gravarFinal(codigo, *estado, EstadoNFe::Denegada, DesfechoNFe::Denegada, true, envioStatus,
                               motivo, d);
        if (em(envioStatus, {204, 539, 613}))
            return duplicidade();
        if (envioStatus == 563)
            return gravarFinal(codigo, *estado, EstadoNFe::Inutilizada, DesfechoNFe::Inutilizada, false,
                               envioStatus, motivo, d);
        if (em(protocolo, {101, 135, 151, 155}))
            return gravarFinal(codigo, *estado, EstadoNFe::Cancelada, DesfechoNFe::Cancelada, false,
                               protocolo, motivo, d);
        if (em(protocolo, {102, 206, 563}))
            return gravarFinal(codigo, *estado, EstadoNFe::Inutilizada, DesfechoNFe::Inutilizada, false,
                               protocolo, motivo, d);
        // Denial only: 233 and 234 are rejections of the recipient's registration, fixed and sent again.
        if (TOrtaNFe::CstatDenegada(protocolo))
            return gravarFinal(codigo, *estado, EstadoNFe::Denegada, DesfechoNFe::Denegada, true, protocolo,
                               motivo, d);
        if (em(protocolo, {204, 539}))
            return duplicidade();

        // Refused or unanswered: the row stays open with the authority's status.
        const int status = protocolo > 0 ? protocolo : envioStatus;
        QString validacao = nota.ErroValidacaoCompleto();
        validacao.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (status > 0 || !validacao.isEmpty())
            m_conexao.executar(
                QStringLiteral(
                    "UPDATE NFE_MASTER SET CSTAT = COALESCE(:S, CSTAT), XMOTIVO = COALESCE(:M, XMOTIVO), "
                    "ERROVALIDACAO = :V WHERE CODIGO = :C"),
                {{QStringLiteral(":S"), status > 0 ? QVariant(status) : QVariant()},
                 {QStringLiteral(":M"), status > 0 ? QVariant(motivo.left(255)) : QVariant()},
                 {QStringLiteral(":V"), validacao.isEmpty() ? QVariant() : QVariant(validacao)},
                 {QStringLiteral(":C"), codigo}});
        const QString r = QStringLiteral("Retorno: %1 - %2\r\nErro: %3")
                              .arg(status)
                              .arg(motivo, falha.isEmpty() ? motivo : falha);
        GravaLog(QStringLiteral("Erro -252: ") + r);
        d.erro(QStringLiteral("NF-e não foi autorizada!\r\n") + r + QStringLiteral("\r\n") + kSuporte);
        return DesfechoNFe::Rejeitada;
    } catch (const std::exception& x) {
        GravaLog(QStringLiteral("Erro -251: ") + mensagemDeExcecao(x));
        d.erro(QStringLiteral("NFe não foi autorizada!\r\nErro: ") + mensagemDeExcecao(x) +
               QStringLiteral("\r\n") + kSuporte);
        return DesfechoNFe::Nada;
    }
}

DesfechoNFe TransmissaoNFe::gravarFinal(int codigo, EstadoNFe atual, EstadoNFe novo, DesfechoNFe desfecho,
                                        bool comDocumento, int cStat, const QString& motivo,
                                        const DialogoEnvio& d) {
    if (!atual.podeIrPara(novo))
        throw Erro(QStringLiteral("A NF-e na situação %1 não pode passar à situação %2.")
                       .arg(textoSituacao(atual.letra()), textoSituacao(novo.letra())));
    fiscal::nfe::NotaFiscal& nota = m_dm.OrtaNFe().NotasFiscais()[0];
    const QString m = QStringLiteral("Retorno: %1 - %2").arg(cStat).arg(motivo);
    if (comDocumento) {
        try {
            nota.GravarXML();
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Erro -265: ") + mensagemDeExcecao(e));
            d.erro(QStringLiteral("Erro: ") + mensagemDeExcecao(e) + QStringLiteral("\r\n") + kSuporte);
        }
    }
    const QTime agora = QTime::currentTime();
    try {
        QString sql = QStringLiteral("UPDATE NFE_MASTER SET SITUACAO = :S, CSTAT = :CS, XMOTIVO = :M");
        Parametros p{{QStringLiteral(":S"), novo.letra()},
                     {QStringLiteral(":CS"), cStat},
                     {QStringLiteral(":M"), motivo.left(255)},
                     {QStringLiteral(":C"), codigo}};
        if (novo != EstadoNFe::Cancelada && novo != EstadoNFe::Inutilizada) {
            sql += QStringLiteral(", HORA_EMISSAO = :H, HORA_SAIDA = :H2");
            p.emplace_back(QStringLiteral(":H"), agora);
            p.emplace_back(QStringLiteral(":H2"), agora);
        }
        if (comDocumento) {
            sql += QStringLiteral(", CHAVE = :K, XML = :X, PROTOCOLO = :P, FLAG = 'N'");
            p.emplace_back(QStringLiteral(":K"), nota.NumID());
            p.emplace_back(QStringLiteral(":X"), nota.XMLOriginal());
            // A denial is no authorisation: its protocol stays in the send's answer.
            QString protocolo = nota.NFe().procNFe.nProt;
            const TNFeRecepcao& env = envio(m_dm.OrtaNFe());
            if (protocolo.isEmpty() && env.NFeRetornoSincrono)
                protocolo = env.NFeRetornoSincrono->protNFe.nProt;
            p.emplace_back(QStringLiteral(":P"), protocolo);
        }
        m_conexao.executar(sql + QStringLiteral(" WHERE CODIGO = :C"), p);
    } catch (const std::exception& e) {
        const int numero = desfecho == DesfechoNFe::Cancelada     ? 267
                           : desfecho == DesfechoNFe::Denegada    ? 264
                           : desfecho == DesfechoNFe::Duplicidade ? 262
                                                                  : 260;
        GravaLog(QStringLiteral("Erro -%1: ").arg(numero) + mensagemDeExcecao(e));
        throw Erro(QStringLiteral("Erro: ") + mensagemDeExcecao(e));
    }
    if (desfecho != DesfechoNFe::Denegada) {
        const int numero = desfecho == DesfechoNFe::Cancelada     ? 266
                           : desfecho == DesfechoNFe::Duplicidade ? 263
                                                                  : 261;
        GravaLog(QStringLiteral("Erro -%1: ").arg(numero) + m);
        d.informar(m);
    }
    return desfecho;
}

DesfechoNFe TransmissaoNFe::autorizada(int codigo, const DialogoEnvio& d, int cStat, const QString& motivo) {
    TOrtaNFe& nfe = m_dm.OrtaNFe();
    fiscal::nfe::NotaFiscal& nota = nfe.NotasFiscais()[0];
    const TNFe& doc = nota.NFe();
    NotasFiscais servico(m_conexao, m_sessao);
    const ortaga::nfe::NotaFiscal n = *servico.ler(codigo);
    const Emitente e = lerEmitente(m_conexao, n.fkEmpresa > 0 ? n.fkEmpresa : m_sessao.empresa);
    const QDateTime agora = QDateTime::currentDateTime();
    // Stored first, with its items, stock and cash, all or nothing: what follows can fail on its own.
    bool mudou = false;
    {
        Transacao tr(m_conexao);
        mudou = m_conexao.executar(
                    QStringLiteral(
                        "UPDATE NFE_MASTER SET CHAVE = :K, XML = :X, PROTOCOLO = :P, FLAG = 'N', "
                        "SITUACAO = '2', HORA_EMISSAO = :H, HORA_SAIDA = :H2, CSTAT = :S, XMOTIVO = :M "
                        "WHERE CODIGO = :C AND SITUACAO <> '2'"),
                    {{QStringLiteral(":K"), nota.NumID()},
                     {QStringLiteral(":X"), nota.XMLOriginal()},
                     {QStringLiteral(":P"), doc.procNFe.nProt},
                     {QStringLiteral(":H"), agora.time()},
                     {QStringLiteral(":H2"), agora.time()},
                     {QStringLiteral(":S"), cStat > 0 ? cStat : 100},
                     {QStringLiteral(":M"), motivo.left(255)},
                     {QStringLiteral(":C"), codigo}}) == 1;
        if (mudou) {
            m_conexao.executar(QStringLiteral("UPDATE NFE_DETALHE SET SITUACAO = '2' WHERE FKNFE = :N"),
                               {{QStringLiteral(":N"), codigo}});
            catalogo::TDMEstoque estoque(m_conexao, m_sessao);
            estoque.AtualizaEstoqueFiscal(QStringLiteral("NFE"), codigo, n.movimento, e.exibeEstoqueFiscal);
            estoque.AtualizaEstoqueReal(QStringLiteral("NFE"), codigo, n.movimento, n.fkVenda);
            servico.gerarCaixa(n, agora);
        }
        tr.commit();
    }
    try {
        nota.GravarXML();
        if (!nota.NomeArq().trimmed().isEmpty()) {
            const QFileInfo arquivo(nota.NomeArq());
            m_conexao.executar(
                QStringLiteral("UPDATE NFE_MASTER SET PATH = :P, ARQUIVO = :A WHERE CODIGO = :C"),
                {{QStringLiteral(":P"), arquivo.absolutePath() + QLatin1Char('/')},
                 {QStringLiteral(":A"), arquivo.fileName()},
                 {QStringLiteral(":C"), codigo}});
        }
    } catch (const std::exception& x) {
        GravaLog(QStringLiteral("Erro -268: ") + mensagemDeExcecao(x));
        d.erro(QStringLiteral("Erro: ") + mensagemDeExcecao(x) + QStringLiteral("\r\n") + kSuporte);
    }
    if (envio(nfe).TpAmb == TOrtaTipoAmbiente::taHomologacao ||
        doc.Ide.tpAmb == TOrtaTipoAmbiente::taHomologacao)
        d.avisar(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL\r\n") + kSuporte);
    try {
        if (nfe.DANFE())
            nfe.NotasFiscais().ImprimirPDF();
    } catch (const std::exception& x) {
        GravaLog(QStringLiteral("Erro -269: ") + mensagemDeExcecao(x));
        d.erro(QStringLiteral("Erro ao imprimir!\r\n") + mensagemDeExcecao(x) + QStringLiteral("\r\n") +
               kSuporte);
    }
    if (e.enviarEmail) {
        try {
            const auto cliente = pessoas::AuxiliaresPessoas(m_conexao).destinatarioDocumento(n.idCliente);
            m_dm.EnviarEmal(cliente ? cliente->email : QString(), QString::number(n.numero),
                            nota.XMLOriginal(), cliente ? cliente->razao : n.nome);
        } catch (const std::exception& x) {
            GravaLog(QStringLiteral("Erro -270: ") + mensagemDeExcecao(x));
            d.erro(QStringLiteral("NF-e autorizada, mas o e-mail não foi enviado!\r\n") +
                   mensagemDeExcecao(x));
        }
    }
    QCoreApplication::processEvents();
    d.informar(QStringLiteral("NF-e transmitida com sucesso!"));
    // The payment accumulators of Santa Catarina, once, when the NF-e became authorised here.
    if (mudou && e.uf == QLatin1String("SC")) {
        try {
            const QList<pos_fiscal::PagamentoAcumulado> pagamentos =
                pagamentosAcumulados(m_conexao, m_sessao, n);
            pos_fiscal::AcumularPagamentos(m_conexao, e.codigo, n.dataEmissao, pagamentos, 2, false);
        } catch (const std::exception& x) {
            d.erro(mensagemDeExcecao(x));
        }
    }
    return DesfechoNFe::Autorizada;
}

} // namespace ortaga::nfe
