#pragma once

// Writes one MDF-e model into the XML of the national layout (3.00 or 1.00). The writer never refuses a
// model: every content problem becomes a line of ListaDeAlertas and the document is written all the same.
// GerarXml stores the access key's parts back into the model (infMDFe.Id, Ide.cMDF, Ide.cDV) and the
// signature's URI when it writes the Signature element; it writes nothing else there.

#include "Configuracoes.h"
#include "OrtaMDFeClasses.h"
#include "xml/OrtaXmlWriter.h"

#include <QList>

namespace ortaga::fiscal::mdfe {

class TMDFeXmlWriterOptions : public TOrtaXmlWriterOptions {
public:
    bool AjustarTagNro = false;        // pads a one- or two-digit address number to three digits
    bool NormatizarMunicipios = false; // completes the issuer's municipality code or name from the list
    QString PathArquivoMunicipios;     // folder of the municipality list
    TOrtaTagAssinatura GerarTagAssinatura = TOrtaTagAssinatura::taSomenteSeAssinada;
    bool ValidarInscricoes = false; // checks the state registrations of issuer and vehicle owners
    TTimeZoneConf TimeZoneConf;     // UTC offsets of the dates
};

class TMDFeXmlWriter : public TOrtaXmlWriter {
public:
    explicit TMDFeXmlWriter(TMDFe& mdfe);

    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override;
    TMDFeXmlWriterOptions& Opcoes() { return static_cast<TMDFeXmlWriterOptions&>(TOrtaXmlWriter::Opcoes()); }

    // Builds the whole document (replacing the last one) and refills the alert list; true when no alert
    // arose. Raises EOrtaDFeException only for an Ide.modelo that is not a number.
    bool GerarXml() override;
    // The digits of infMDFe.Id followed by "-MDFe.xml".
    QString ObterNomeArquivo() const override;

    QString ChaveMDFe;                         // access key of the last GerarXml
    TVersaoMDFe VersaoDF = TVersaoMDFe::ve300; // layout version of the last GerarXml
    int IdCSRT = 0;                            // technical responsible's code id; 0 = none
    QString CSRT;                              // technical responsible's code; empty = none

    // Groups of the document, each built from the model (a null element when the group is not written).
    TOrtaXmlNode Gerar_InfMDFe();
    TOrtaXmlNode Gerar_Ide();
    QList<TOrtaXmlNode> Gerar_InfMunCarrega();
    QList<TOrtaXmlNode> Gerar_InfPercurso();
    TOrtaXmlNode Gerar_Emit();
    TOrtaXmlNode Gerar_EnderEmit();
    TOrtaXmlNode Gerar_InfModal();
    TOrtaXmlNode Gerar_Total();
    QList<TOrtaXmlNode> Gerar_Lacres();
    QList<TOrtaXmlNode> Gerar_autXML();
    TOrtaXmlNode Gerar_InfAdic();
    TOrtaXmlNode Gerar_InfRespTec();
    TOrtaXmlNode Gerar_ProtMDFe();

    // Road modal.
    TOrtaXmlNode Gerar_ModalRodo();
    TOrtaXmlNode Gerar_infANTT();
    QList<TOrtaXmlNode> Gerar_InfCIOT();
    TOrtaXmlNode Gerar_ValePedagio();
    QList<TOrtaXmlNode> Gerar_disp_v1();
    QList<TOrtaXmlNode> Gerar_disp_v3();
    QList<TOrtaXmlNode> Gerar_InfContratante();
    TOrtaXmlNode Gerar_infContrato(const TinfContrato& contrato);
    QList<TOrtaXmlNode> Gerar_InfPag();
    QList<TOrtaXmlNode> Gerar_Comp(const TinfPagCollectionItem& pag);
    QList<TOrtaXmlNode> Gerar_infPrazo(const TinfPagCollectionItem& pag);
    TOrtaXmlNode Gerar_infBanc(const TinfBanc& banco);
    TOrtaXmlNode Gerar_VeiculoTracao();
    // Owner of the traction vehicle or of a trailer (the same rules).
    TOrtaXmlNode Gerar_prop(const Tprop& prop);
    QList<TOrtaXmlNode> Gerar_condutor();
    QList<TOrtaXmlNode> Gerar_VeiculoReboq();
    QList<TOrtaXmlNode> Gerar_LacRodo();

    // Air, water and rail modals.
    TOrtaXmlNode Gerar_ModalAereo();
    TOrtaXmlNode Gerar_ModalAquav();
    QList<TOrtaXmlNode> Gerar_infTermCarreg();
    QList<TOrtaXmlNode> Gerar_infTermDescarreg();
    QList<TOrtaXmlNode> Gerar_infEmbComb();
    QList<TOrtaXmlNode> Gerar_infUnidCargaVazia();
    QList<TOrtaXmlNode> Gerar_infUnidTranspVazia();
    TOrtaXmlNode Gerar_ModalFerrov();
    TOrtaXmlNode Gerar_trem();
    QList<TOrtaXmlNode> Gerar_Vag();

    // Documents, insurance and predominant product.
    TOrtaXmlNode Gerar_InfDoc();
    QList<TOrtaXmlNode> Gerar_infMunDescarga();
    QList<TOrtaXmlNode> Gerar_infMunDescarga_infCTe(const TinfMunDescargaCollectionItem& descarga);
    QList<TOrtaXmlNode> Gerar_infMunDescarga_infCT(const TinfMunDescargaCollectionItem& descarga);
    QList<TOrtaXmlNode> Gerar_infMunDescarga_infNFe(const TinfMunDescargaCollectionItem& descarga);
    QList<TOrtaXmlNode> Gerar_infMunDescarga_infNF(const TinfMunDescargaCollectionItem& descarga);
    QList<TOrtaXmlNode> Gerar_infMunDescarga_infMDFeTransp(const TinfMunDescargaCollectionItem& descarga);
    // Transport units (with their seals and cargo units) and dangerous goods: the same under every document.
    QList<TOrtaXmlNode> Gerar_infUnidTransp(const TinfUnidTranspCTeCollection& unidades);
    QList<TOrtaXmlNode> Gerar_infUnidCarga(const TinfUnidCargaCollection& unidades);
    QList<TOrtaXmlNode> Gerar_peri(const TPeriCTeCollection& perigosos);
    TOrtaXmlNode Gerar_infEntregaParcial(const TinfEntregaParcial& entrega);
    QList<TOrtaXmlNode> Gerar_Seg();
    TOrtaXmlNode Gerar_ProdPred();
    TOrtaXmlNode Gerar_infLotacao();

    // Issuer's municipality and state as written: a country other than 1058 gives 9999999, "EXTERIOR" and
    // "EX"; with NormatizarMunicipios a missing code or name is taken from the municipality list.
    void AjustarMunicipioUF(int& cMun, QString& xMun, QString& UF, int cPais);

private:
    bool v300() const { return VersaoDF == TVersaoMDFe::ve300; }
    QString versaoTexto() const;
    // The date with the offset of the issuer's state ("dh+UTC"); empty for a null date.
    QString dhUTC(const QDateTime& dataHora);
    // One field by the field rule; ids, tags and descriptions are UTF-8 literals.
    TOrtaXmlNode campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, const QVariant& valor, const char* descricao = "");
    TOrtaXmlNode campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, Currency valor, const char* descricao = "");
    TOrtaXmlNode cnpjcpf(const char* idCNPJ, const char* idCPF, const QString& valor,
                         bool obrigatorio = true);
    // A document's access key as its digits, with "Conteúdo inválido" for a key that does not check out.
    TOrtaXmlNode campoChave(const char* tag, const char* descricao, const QString& chave);
    void alerta(const char* id, const char* tag, const char* descricao, const char* mensagem);
    // Occurrence-limit alert of a repeated group.
    void limite(qsizetype quantidade, int maximo, const char* id, const char* tag);
    TOrtaXmlNode elemento(const char* tag);
    // Appends children (null ones leave no trace).
    static void anexar(TOrtaXmlNode pai, const TOrtaXmlNode& filho) { pai.appendChild(filho); }
    static void anexar(TOrtaXmlNode pai, const QList<TOrtaXmlNode>& filhos) {
        for (const TOrtaXmlNode& f : filhos)
            pai.appendChild(f);
    }
    // One element per seal, each holding its nLacre.
    QList<TOrtaXmlNode> lacres(const TlacresCollection& lista, const char* grupo, int maximo,
                               const char* idGrupo, const char* idLacre);
    template <typename Veiculo> void dadosVeiculo(TOrtaXmlNode no, const Veiculo& veic, int ocorrenciasCapKG);
    void ufVeiculo(TOrtaXmlNode no, const QString& uf);
    TOrtaXmlNode localLotacao(const char* tag, const TinfLocal& local);

    TMDFe& m_mdfe;
};

} // namespace ortaga::fiscal::mdfe
