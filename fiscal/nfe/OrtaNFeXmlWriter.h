#pragma once

// Writes one NF-e (model 55) or NFC-e (model 65) model into the XML of the national layout 4.00, and the
// older forms of layouts 2.00, 3.00 and 3.10 where the model's version asks for them. The writer never
// refuses a model: every content problem becomes a line of ListaDeAlertas and the document is written all
// the same. GerarXml stores the key's parts back into the model (infNFe.ID, Ide.cNF, Ide.cDV), the
// signature's URI when it writes the Signature element, and the few texts the groups replace (Dest.xNome
// in homologation, Prod.xProd, the GTINs, an empty IPI.cEnq).

#include "Configuracoes.h"
#include "OrtaNFeClasses.h"
#include "xml/OrtaXmlWriter.h"

#include <QList>

namespace ortaga::fiscal::nfe {

class TNFeXmlWriterOptions : public TOrtaXmlWriterOptions {
public:
    bool AjustarTagNro = false;              // pads a one- or two-digit address number to three digits
    bool GerarTagIPIparaNaoTributado = true; // IPI group for items outside the IPI
    bool NormatizarMunicipios = false;       // completes a missing municipality code or name from the list
    TOrtaTagAssinatura GerarTagAssinatura = TOrtaTagAssinatura::taSomenteSeAssinada;
    QString PathArquivoMunicipios;     // folder of the municipality list
    bool ValidarInscricoes = false;    // checks the state and SUFRAMA registrations
    bool ValidarListaServicos = false; // checks the service-list code of ISSQN
    bool CamposFatObrigatorios = true; // invoice fields mandatory from layout 4.00
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtNunca;
    TTimeZoneConf TimeZoneConf; // UTC offsets of the date-times
};

class TNFeXmlWriter : public TOrtaXmlWriter {
public:
    // The model is not owned and must outlive the writer.
    explicit TNFeXmlWriter(TNFe& nfe);

    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override;
    TNFeXmlWriterOptions& Opcoes() { return static_cast<TNFeXmlWriterOptions&>(TOrtaXmlWriter::Opcoes()); }

    // Builds the whole document (replacing the last one) and refills the alert list. The result carries
    // no information: the alerts say what is wrong.
    bool GerarXml() override;

    QString ChaveNFe; // access key of the last GerarXml
    int IdCSRT = 0;   // technical responsible's key id
    QString CSRT;     // technical responsible's key; only its hash is ever written

    // Municipality, name and UF as an address group writes them: a country other than Brazil (0 counts as
    // 1058) gives 9999999, "EXTERIOR" and "EX"; with NormatizarMunicipios a missing code or name is taken
    // from the municipality list.
    void AjustarMunicipioUF(QString& xUF, QString& xMun, int& cMun, int cPais, const QString& vxUF,
                            const QString& vxMun, int vcMun);

    // Groups of the document, each built from the model (a null element when the group is not written).
    TOrtaXmlNode GerarInfNFe();
    TOrtaXmlNode GerarIde();
    QList<TOrtaXmlNode> GerarIdeNFref();
    TOrtaXmlNode GerarIdeNFrerefNFe(int i);
    TOrtaXmlNode GerarIdeNFrefRefNF(int i);
    TOrtaXmlNode GerarRefNFP(int i);
    TOrtaXmlNode GerarIdeNFrerefCTe(int i);
    TOrtaXmlNode GerarRefECF(int i);
    TOrtaXmlNode GerarEmit();
    TOrtaXmlNode GerarEmitEnderEmit();
    TOrtaXmlNode GerarAvulsa();
    TOrtaXmlNode GerarDest();
    TOrtaXmlNode GerarDestEnderDest(QString& UFDest);
    TOrtaXmlNode GerarRetirada();
    TOrtaXmlNode GerarEntrega();
    QList<TOrtaXmlNode> GerarautXML();
    TOrtaXmlNode GerarAgropecuario();
    QList<TOrtaXmlNode> Gerardefensivo();
    TOrtaXmlNode GerarProtNFe();

    // Items.
    QList<TOrtaXmlNode> GerarDet();
    TOrtaXmlNode GerarDetProd(int i);
    QList<TOrtaXmlNode> GerarDetProdNVE(int i);
    QList<TOrtaXmlNode> GerarDetProdgCred(int i);
    QList<TOrtaXmlNode> GerarDetProdDI(int i);
    QList<TOrtaXmlNode> GerarDetProddetExport(int i);
    QList<TOrtaXmlNode> GerarDetProdRastro(int i);
    TOrtaXmlNode GerarDetProdVeicProd(int i);
    QList<TOrtaXmlNode> GerarDetProdMed(int i);
    QList<TOrtaXmlNode> GerarDetProdArma(int i);
    TOrtaXmlNode GerarDetProdComb(int i);
    TOrtaXmlNode GerarDetProdCombCIDE(int i);
    TOrtaXmlNode GerarDetImposto(int i);
    TOrtaXmlNode GerarDetImpostoIPI(int i);
    TOrtaXmlNode GerarDetImpostoII(int i);
    TOrtaXmlNode GerarDetImpostoPIS(int i);
    TOrtaXmlNode GerarDetImpostoPISST(int i);
    TOrtaXmlNode GerarDetImpostoCOFINS(int i);
    TOrtaXmlNode GerarDetImpostoCOFINSST(int i);
    TOrtaXmlNode GerarDetImpostoISSQN(int i);
    TOrtaXmlNode GerarDetImpostoICMSUFDest(int i);
    TOrtaXmlNode GerarDetImpostoDevol(int i);
    TOrtaXmlNode GerarDetObsItem(int i);
    TOrtaXmlNode GerarDetDFeReferenciado(int i);

    // ICMS of an item and its helpers.
    TOrtaXmlNode GerarDetImpostoICMS(int i);
    // Suffix of the CST group's element name; empty for a code with no NF-e group.
    QString BuscaTag(TCSTIcms cst) const;
    int OcorrenciasVICMSSubstituto();
    int OcorrenciasICMSEfetivo();

    // Selective tax and IBS/CBS of the tax reform.
    TOrtaXmlNode Gerar_IS(const TgIS& is);
    TOrtaXmlNode Gerar_ISTot(const TISTot& t);
    TOrtaXmlNode Gerar_IBSCBS(const TIBSCBS& ibscbs);
    TOrtaXmlNode Gerar_gIBSCBS(const TgIBSCBS& g);
    TOrtaXmlNode Gerar_gIBSCBSMono(const TgIBSCBSMono& m);
    // Totals, transport, billing and payment, closing groups.
    TOrtaXmlNode GerarTotal();
    TOrtaXmlNode GerarTotalICMSTotal();
    TOrtaXmlNode GerarTotalISSQNtot();
    TOrtaXmlNode GerarTotalretTrib();
    TOrtaXmlNode GerarTransp();
    TOrtaXmlNode GerarCobr();
    QList<TOrtaXmlNode> Gerarpag();
    TOrtaXmlNode GerarInfIntermed();
    TOrtaXmlNode GerarInfAdic();
    TOrtaXmlNode GerarExporta();
    TOrtaXmlNode GerarCompra();
    TOrtaXmlNode GerarCana();
    TOrtaXmlNode GerarinfRespTec();
    TOrtaXmlNode Gerar_Ide_CompraGov();
    TOrtaXmlNode Gerar_gPagAntecipado();
    // Totals of the reform, written only when an item of the last generation wrote its IBSCBS.
    TOrtaXmlNode Gerar_IBSCBSTot(const TIBSCBSTot& t);

private:
    // Layout version as hundredths (400 for 4.00).
    int versao() const { return int(m_nfe.infNFe.Versao.raw()); }
    bool nfe55() const { return m_nfe.Ide.modelo == 55; }
    QString versaoTexto() const;
    // The date with the UTC offset of the issuer's state; empty for an empty date.
    QString dhUTC(const QDateTime& dataHora);
    bool gerarAssinatura() const;
    // Field type and size of a tax rate: four places from layout 3.10, two before.
    TOrtaTipoCampo taxa() const;
    int taxaMax() const;
    // An empty GTIN becomes "SEM GTIN" in the model (layout 4.00, issued after 1 December 2018).
    void semGtin(QString& valor);
    void conferirGtin(const QString& valor, const char* id, const char* tag, const char* descricao);
    struct Contribuicao;
    TOrtaXmlNode contribuicao(const Contribuicao& c);
    TOrtaXmlNode grupoCST(const TICMS& i);
    TOrtaXmlNode grupoCSOSN(const TICMS& i);
    // The groups of grupoCST by situation code.
    void icmsCST00(TOrtaXmlNode no, const TICMS& i);
    void icmsCST10(TOrtaXmlNode no, const TICMS& i, bool particao);
    void icmsCST20(TOrtaXmlNode no, const TICMS& i);
    void icmsCST30(TOrtaXmlNode no, const TICMS& i);
    void icmsCSTIsento(TOrtaXmlNode no, const TICMS& i);
    void icmsCST51(TOrtaXmlNode no, const TICMS& i);
    void icmsCST60(TOrtaXmlNode no, const TICMS& i);
    void icmsCST70(TOrtaXmlNode no, const TICMS& i);
    void icmsCST90(TOrtaXmlNode no, const TICMS& i, bool particao);
    void icmsCSTRepasse(TOrtaXmlNode no, const TICMS& i);
    void icmsCSTMonofasico(TOrtaXmlNode no, const TICMS& i);
    void icmsCaudaParticao(TOrtaXmlNode no, const TICMS& i);
    // One money or rate field of the ICMS groups by its tag (id of the field table unless given).
    void icms(TOrtaXmlNode no, const TICMS& icms, const char* tag, int ocorrencias, const char* id = nullptr);
    void icmsModBC(TOrtaXmlNode no, const TICMS& i, int ocorrencias);
    void icmsBlocoFCP(TOrtaXmlNode no, const TICMS& i, int ocorrencias);
    void icmsBlocoFCPST(TOrtaXmlNode no, const TICMS& i, int ocorrencias);
    void icmsBlocoST(TOrtaXmlNode no, const TICMS& i, bool mvaDuasCasas = false);
    void icmsDesoneracao(TOrtaXmlNode no, const TICMS& i, const char* idValor = "N27a",
                         const char* idMotivo = "N28", const char* idIndicador = "N28b");
    void icmsDesoneracaoST(TOrtaXmlNode no, const TICMS& i);
    void icmsRetido(TOrtaXmlNode no, const TICMS& i);
    void icmsRetidoFCP(TOrtaXmlNode no, const TICMS& i, int ocorrencias, const char* idValor = nullptr);
    void icmsEfetivo(TOrtaXmlNode no, const TICMS& i);
    void icmsFCPDiferido(TOrtaXmlNode no, const TICMS& i);
    bool compraGovernamental() const;
    void valor2(TOrtaXmlNode no, const char* id, const char* tag, Currency v, int ocorrencias,
                const char* descricao);
    template <typename Lista>
    void observacoes(TOrtaXmlNode no, const Lista& lista, const char* tag, const char* idLimite,
                     const char* descLimite, const char* idCampo, const char* idTexto);
    TOrtaXmlNode gEstornoCred(const TgEstornoCred& e);
    TOrtaXmlNode credPres(const char* tag, const TgIBSCBSCredPres& c);
    template <typename G>
    TOrtaXmlNode grupoIBSCBS(const char* tag, const char* idTaxa, const char* tagTaxa, const char* descTaxa,
                             const ortaga::Decimal<4>& taxaValor, const G& g, const char* idValor,
                             const char* tagValor, const char* descValor, Currency valor);
    TOrtaXmlNode contribuicaoST(const char* grupo, const char* idBase, Currency vBC, Currency p,
                                Currency qBCProd, Currency vAliqProd, Currency v, const QString& indSoma,
                                bool temIndicador);

    // One field by the field rule; ids, tags and descriptions are UTF-8 literals.
    template <typename T>
    TOrtaXmlNode campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, const T& valor, const char* descricao = "", bool parse = true) {
        return AddNodeUtf8(tipo, id, tag, min, max, ocorrencias, QVariant::fromValue(valor), descricao,
                           parse);
    }
    TOrtaXmlNode cnpjcpf(const char* idCNPJ, const char* idCPF, const QString& valor, bool obrigatorio = true,
                         bool preencheZeros = true);
    void alerta(const char* id, const char* tag, const char* descricao, const char* mensagem);
    // Occurrence-limit alert of a repeated group; every entry is still written.
    void limite(qsizetype quantidade, int maximo, const char* id, const char* tag,
                const char* descricao = "");
    TOrtaXmlNode elemento(const char* tag);
    // cPais of an address: the digits read while they still give the model's code, else the code.
    TOrtaXmlNode campoPais(const char* id, int minimo, int cPais, const QString& lido);
    static void anexar(TOrtaXmlNode pai, const TOrtaXmlNode& filho) { pai.appendChild(filho); }
    static void anexar(TOrtaXmlNode pai, const QList<TOrtaXmlNode>& filhos) {
        for (const TOrtaXmlNode& f : filhos)
            pai.appendChild(f);
    }
    // The address of retirada or entrega (twins with their own ids).
    template <typename Local> TOrtaXmlNode localEntrega(const Local& l, bool retirada);

    TNFe& m_nfe;
    TOrtaTipoCampo FormatoAliq4ou2 = TOrtaTipoCampo::tcDe4; // rate type of the last ICMS53 pDif
    bool m_gerarGrupoISTot = false;                         // an item of this generation wrote IS
    bool m_gerarGrupoIBSCBSTot = false;                     // an item of this generation wrote IBSCBS
};

} // namespace ortaga::fiscal::nfe
