#pragma once

// Writes one CT-e model as the XML of the national layout (2.00, 3.00 or 4.00) for every kind of the
// family: CT-e (57), GTV-e (64), CT-e OS (67) and the simplified CT-e. The writer never refuses a model:
// every content problem becomes a line of ListaDeAlertas and the document is written all the same.
// GerarXml stores back into the model the access key's parts (infCTe.Id, ide.cCT, ide.cDV), the
// signature's URI when it writes the Signature element, and country 1058 for a party address without one.

#include "Configuracoes.h"
#include "OrtaCTeClasses.h"
#include "xml/OrtaXmlWriter.h"

#include <QList>

namespace ortaga::fiscal::cte {

class TCTeXmlWriterOptions : public TOrtaXmlWriterOptions {
public:
    bool AjustarTagNro = false;        // pads a one- or two-digit address number to three digits
    bool NormatizarMunicipios = false; // completes a missing municipality code or name from the list
    QString PathArquivoMunicipios;     // folder of the municipality list
    TOrtaTagAssinatura GerarTagAssinatura = TOrtaTagAssinatura::taSomenteSeAssinada;
    bool ValidarInscricoes = false; // checks state and SUFRAMA registrations
    // UTC offsets of the dates. Kept per writer rather than per process, so that two lists with different
    // settings never write each other's offsets.
    TTimeZoneConf TimeZoneConf;
};

class TCTeXmlWriter : public TOrtaXmlWriter {
public:
    explicit TCTeXmlWriter(TCTe& cte);

    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override;
    TCTeXmlWriterOptions& Opcoes() { return static_cast<TCTeXmlWriterOptions&>(TOrtaXmlWriter::Opcoes()); }

    // Builds the whole document (replacing the last one) and refills the alert list; true when no alert
    // arose.
    bool GerarXml() override;
    // The digits of infCTe.Id followed by "-cte.xml".
    QString ObterNomeArquivo() const override;

    TVersaoCTe VersaoDF = TVersaoCTe::ve400; // of the last GerarXml
    TModeloCTe ModeloDF = TModeloCTe::moCTe; // of the last GerarXml
    int IdCSRT = 0;                          // technical responsible's code id; 0 = none
    QString CSRT;                            // technical responsible's code; empty = none
    QString ChaveCTe;                        // access key of the last GerarXml

    // Municipality, name and state as an address writes them: a country other than 1058 gives 9999999,
    // "EXTERIOR" and "EX"; with NormatizarMunicipios a missing code or name is taken from the list.
    void AjustarMunicipioUF(int cPais, QString& UF, QString& xMun, int& cMun);

private:
    // Frame.
    TOrtaXmlNode Gerar_InfCTe();
    TOrtaXmlNode Gerar_ProtCTe();
    void sequenciaValores(TOrtaXmlNode inf);

    // Identification and complement.
    TOrtaXmlNode Gerar_Ide();
    TOrtaXmlNode Gerar_Toma03();
    TOrtaXmlNode Gerar_Toma4();
    QList<TOrtaXmlNode> Gerar_InfPercurso();
    TOrtaXmlNode Gerar_Ide_CompraGov();
    TOrtaXmlNode Gerar_Compl();
    TOrtaXmlNode Gerar_Fluxo();
    TOrtaXmlNode Gerar_Entrega();
    QList<TOrtaXmlNode> Gerar_Obs(const TObsContCollection& lista, const char* tag, const char* descricao);

    // Parties.
    TOrtaXmlNode Gerar_Endereco(const char* tag, const TEndereco& endereco);
    TOrtaXmlNode Gerar_Emit();
    TOrtaXmlNode Gerar_EnderEmit();
    // Sender, shipper, receiver and recipient share one rule.
    struct Parte {
        const char* tag;
        const char* tagEndereco;
        QString* CNPJCPF;
        QString* IE;
        QString* xNome;
        const QString* xFant; // sender only
        QString* fone;
        const QString* ISUF; // recipient only
        TEndereco* endereco;
        QString* email;
    };
    TOrtaXmlNode Gerar_Parte(const Parte& parte);
    TOrtaXmlNode Gerar_Tomador();
    // The CNPJ or CPF of a party: the core rule for a Brazilian address, a zero CNPJ for a foreign one.
    TOrtaXmlNode cnpjcpfParte(const char* idCNPJ, const char* idCPF, const QString& valor, int cPais);
    TOrtaXmlNode Gerar_IE(const QString& IE, const QString& UF);

    // Value and taxes.
    TOrtaXmlNode Gerar_vPrest();
    TOrtaXmlNode Gerar_Imp();
    TOrtaXmlNode Gerar_ICMS();
    TOrtaXmlNode Gerar_ICMSUFFim();
    TOrtaXmlNode Gerar_infTribFed();
    TOrtaXmlNode Gerar_IBSCBS();
    TOrtaXmlNode Gerar_gIBSCBS();
    TOrtaXmlNode Gerar_gValores(const char* tag, const char* tagAliq, const char* idAliq,
                                const char* descAliq, Currency aliq, const TgDif& dif, const TgDevTrib& dev,
                                const TgRed& red, const char* tagValor, const char* idValor,
                                const char* descValor, Currency valor);
    void desoneracao(TOrtaXmlNode no, Currency vICMSDeson, const QString& cBenef);

    // Cargo and documents.
    TOrtaXmlNode Gerar_InfCTeNorm();
    TOrtaXmlNode Gerar_InfServico();
    TOrtaXmlNode Gerar_InfCarga(const TInfCarga& carga);
    QList<TOrtaXmlNode> Gerar_InfDocRef();
    QList<TOrtaXmlNode> Gerar_InfSeg();
    TOrtaXmlNode Gerar_InfDoc();
    QList<TOrtaXmlNode> Gerar_InfNFe(const TInfNFeCollection& lista, const char* tagChave);
    QList<TOrtaXmlNode> Gerar_InfUnidTransp(const TinfUnidTranspCollection& lista);
    QList<TOrtaXmlNode> Gerar_InfUnidCarga(const TinfUnidCargaCollection& lista);
    TOrtaXmlNode Gerar_DocAnt();

    // Modals.
    TOrtaXmlNode Gerar_InfModal();
    TOrtaXmlNode Gerar_InfModalSimp();
    TOrtaXmlNode Gerar_ModalRodo(const TRodo& rodo);
    TOrtaXmlNode Gerar_ModalRodoOS();
    TOrtaXmlNode Gerar_ModalAereo(const TAereo& aereo);
    TOrtaXmlNode Gerar_ModalAquav(const TAquav& aquav);
    TOrtaXmlNode Gerar_ModalFerrov();
    TOrtaXmlNode Gerar_ModalDuto();
    TOrtaXmlNode Gerar_ModalMultimodal();
    QList<TOrtaXmlNode> Gerar_Peri(const TPeriCollection& lista);
    TOrtaXmlNode rntrc(const char* id, const QString& valor);

    // Further and closing groups.
    QList<TOrtaXmlNode> Gerar_VeicNovos();
    TOrtaXmlNode Gerar_Cobr(const TCobr& cobr);
    TOrtaXmlNode Gerar_InfCTeSub(const TInfCteSub& sub);
    TOrtaXmlNode Gerar_InfGlobalizado();
    TOrtaXmlNode Gerar_InfServVinc();
    QList<TOrtaXmlNode> Gerar_InfCTeComp();
    TOrtaXmlNode Gerar_InfCTeAnu();
    TOrtaXmlNode Gerar_pgtoVinc();
    TOrtaXmlNode Gerar_Total();
    QList<TOrtaXmlNode> Gerar_autXML();
    TOrtaXmlNode Gerar_infRespTec();

    // GTV-e and simplified CT-e.
    TOrtaXmlNode Gerar_OrigemDestino(const char* tag, const TEnderEmit& local);
    TOrtaXmlNode Gerar_DetGTV();
    QList<TOrtaXmlNode> Gerar_InfGTVe();
    QList<TOrtaXmlNode> Gerar_Det();

    bool ve200() const { return VersaoDF == TVersaoCTe::ve200; }
    bool ve400() const { return VersaoDF == TVersaoCTe::ve400; }
    bool ve300OuMais() const { return VersaoDF != TVersaoCTe::ve200; }
    bool ehCTe() const { return ModeloDF == TModeloCTe::moCTe; }
    bool ehOS() const { return ModeloDF == TModeloCTe::moCTeOS; }
    bool ehGTVe() const { return ModeloDF == TModeloCTe::moGTVe; }
    bool ehSimp() const { return ModeloDF == TModeloCTe::moCTeSimp; }
    QString versaoTexto() const;
    // The date with the offset of the issuer's state; empty for a null date.
    QString dhUTC(const QDateTime& dataHora);
    // A date-time field: with offset (25 characters) from layout 3.00 on, plain (19) in 2.00.
    TOrtaXmlNode campoDataHora(const char* id, const char* tag, const QDateTime& valor,
                               const char* descricao);
    // One field by the field rule; ids, tags and descriptions are UTF-8 literals.
    TOrtaXmlNode campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, const QVariant& valor, const char* descricao = "");
    TOrtaXmlNode campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, Currency valor, const char* descricao = "");
    // A key written as its digits; "Conteúdo inválido" when there are digits and the key does not check.
    TOrtaXmlNode chave(const char* id, const char* tag, const QString& valor, const char* descricao,
                       int ocorrencias = 1);
    // "Conteúdo inválido" for a state abbreviation that does not exist.
    void checarUF(const QString& uf, const char* id, const char* tag);
    void checarMunicipio(int cMun, const char* id, const char* tag, const char* descricao);
    void alerta(const char* id, const char* tag, const char* descricao, const char* mensagem);
    // Occurrence-limit alert of a repeated group (all items are still written).
    void limite(qsizetype quantidade, int maximo, const char* id, const char* tag, const char* descricao = "",
                const char* textoMaximo = nullptr);
    TOrtaXmlNode elemento(const char* tag);
    static void anexar(TOrtaXmlNode pai, const TOrtaXmlNode& filho) { pai.appendChild(filho); }
    static void anexar(TOrtaXmlNode pai, const QList<TOrtaXmlNode>& filhos) {
        for (const TOrtaXmlNode& f : filhos)
            pai.appendChild(f);
    }

    TCTe& m_cte;
};

} // namespace ortaga::fiscal::cte
