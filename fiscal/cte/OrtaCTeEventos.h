#pragma once

// CT-e messages around an authorised document: the event request `eventoCTe` (cancellation, correction
// letter, EPEC and the other event types) and its answer, the situation query `consSitCTe` and its answer,
// and the number voiding `inutCTe` and its answer. Writers never raise on content: problems become alerts.
// Readers never raise: they answer false on empty or unreadable input.

#include "Configuracoes.h"
#include "Currency.h"
#include "OrtaObjectList.h"
#include "dfeConversaoCTe.h"
#include "dfeProcCTe.h"
#include "xml/OrtaXmlWriter.h"

#include <QDateTime>
#include <memory>

namespace ortaga::fiscal::cte {

// ---- Event model

class TInfCorrecaoCollectionItem {
public:
    QString grupoAlterado;
    QString campoAlterado;
    QString valorAlterado;
    int nroItemAlterado = 0;
};
using TInfCorrecaoCollection = TOrtaObjectList<TInfCorrecaoCollectionItem>;

class TInfEspecieCollectionItem {
public:
    TEspecie tpEspecie{};
    Currency vEspecie;
};
using TInfEspecieCollection = TOrtaObjectList<TInfEspecieCollectionItem>;

class TInfRemDest {
public:
    QString CNPJCPF;
    QString IE;
    QString UF;
    QString xNome;
};

class TInfGTVCollectionItem {
public:
    QString nDoc;
    QString id;
    QString serie;
    QString subserie;
    QDate dEmi;
    int nDV = 0;
    Currency qCarga;
    TInfEspecieCollection infEspecie;
    TInfRemDest rem;
    TInfRemDest dest;
    QString placa;
    QString UF;
    QString RNTRC;
};
using TInfGTVCollection = TOrtaObjectList<TInfGTVCollectionItem>;

class TInfEntregaCollectionItem {
public:
    QString chNFe;
};
using TInfEntregaCollection = TOrtaObjectList<TInfEntregaCollectionItem>;

class TpgtoEvento {
public:
    QString tpMeioPgto;
    QString CNPJReceb;
    QString CNPJBasePSP;
    int nPag = 0;
    QString idTransacao;
};

class TMDFeEvento {
public:
    QString chMDFe;
    TModal modal{};
    QDateTime dhEmi;
    QString nProt;
    QDateTime dhRecbto;
};

class TDetEvento {
public:
    QString descEvento;
    QString nProt;
    QString xJust;
    QString xOBS;
    Currency vICMS;
    Currency vICMSST;
    Currency vTPrest;
    Currency vCarga;
    TpcteTomador toma{};
    QString UF;
    QString CNPJCPF;
    QString IE;
    TModal modal{};
    QString UFIni;
    QString UFFim;
    TpcteTipoCTe tpCTe{};
    QDateTime dhEmi;
    QString xRegistro;
    QString nDoc;
    TInfCorrecaoCollection infCorrecao;
    TInfGTVCollection infGTV;
    QDateTime dhEntrega;
    QString xNome;
    double latitude = 0;
    double longitude = 0;
    QString hashEntrega;
    QDateTime dhHashEntrega;
    TInfEntregaCollection infEntrega;
    QString nProtCE;
    QDateTime dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo{};
    QString xJustMotivo;
    QString hashTentativaEntrega;
    QDateTime dhHashTentativaEntrega;
    QString nProtIE;
    TpgtoEvento pgto;
    QString nProtVincPgto;
    // Registered by the authority on the CT-e; read only.
    TMDFeEvento MDFe;
    TInfRemDest emit_; // the layout's `emit` (a Qt macro)
    int cUFTransito = 0;
    int cUnidFiscal = 0;
    QString xUnidFiscal;
    QDateTime dhPass;
    QString CPFFunc;
    QString xFunc;
    QString tpTransm;
    QString tpSentido;
    QString placa;
    QString chMDFe;
    QString SegCodBarras;

    // Conditions of use of the correction letter: empty until assigned; any assignment stores the fixed text.
    const QString& xCondUso() const { return m_xCondUso; }
    void SetxCondUso(const QString& valor);

private:
    QString m_xCondUso;
};

// The fixed conditions of use of the correction letter (572 characters).
QString TextoCondicaoUsoCCe();

class TInfEvento {
public:
    QString Id;
    TOrtaTipoAmbiente tpAmb{};
    QString CNPJ;
    QString chCTe;
    QDateTime dhEvento;
    TOrtaTipoEvento tpEvento{};
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

    // The stored code, or the state of the key when none was given (0 when that is not a number).
    int cOrgao() const;
    void SetcOrgao(int valor) { m_cOrgao = valor; }
    // The fixed description of the event type; empty for a type outside the CT-e events.
    QString DescEvento() const;
    // The six-digit code of the event type; empty when it has none.
    QString TipoEvento() const;

private:
    int m_cOrgao = 0;
};

// The authority's answer for one event.
class TRetInfEvento {
public:
    QString Id;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chCTe;
    TOrtaTipoEvento tpEvento{};
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    QDateTime dhRegEvento;
    QString nProt;
    QString XML;
    QString NomeArquivo;
};

class TInfEventoCollectionItem {
public:
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
    QString XML;
};
using TInfEventoCollection = TOrtaObjectList<TInfEventoCollectionItem>;

// Writes the first event of the batch as `eventoCTe`, ready for its infEvento to be signed.
class TEventoCTe : public TOrtaXmlWriter {
public:
    qint64 idLote = 0;
    TInfEventoCollection Evento;
    QString Versao = QStringLiteral("4.00");
    TVersaoCTe VersaoDF = TVersaoCTe::ve400;
    TTimeZoneConf TimeZoneConf; // UTC offsets of the date-times
    QString XmlEnvio;

    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override;
    // The document of Evento[0] into XmlEnvio (line breaks removed); always true.
    bool GerarXml() override;

private:
    TOrtaXmlNode campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, const QVariant& valor, const char* descricao = "");
    void alerta(const char* id, const char* tag, const char* descricao, const char* mensagem);
    void limite(qsizetype quantidade, int maximo, const char* tag);
    // Date-time followed by the offset of the state with these letters.
    QString dhUF(const QDateTime& dh, const QString& uf) const;
    TOrtaXmlNode ie(const char* id, const QString& valor, const QString& uf);
    TOrtaXmlNode parte(const char* tag, const TInfRemDest& p, const char* ids[5]);
    TOrtaXmlNode detalhe(const TInfEvento& ev);
    // The groups of detalhe by kind of event, appended to the group g.
    void detalheCCe(TOrtaXmlNode g, const TDetEvento& d);
    void detalheEPEC(TOrtaXmlNode g, const TDetEvento& d);
    void detalheGTV(TOrtaXmlNode g, const TDetEvento& d);
    void detalheEntregas(TOrtaXmlNode g, const TDetEvento& d);
    void detalheComprovanteEntrega(TOrtaXmlNode g, const TDetEvento& d);
    void detalheInsucessoEntrega(TOrtaXmlNode g, const TDetEvento& d);
    void detalheVinculoPgto(TOrtaXmlNode g, const TDetEvento& d);
};

// ---- Event answer

class TRetInfEventoCollectionItem {
public:
    TRetInfEvento RetInfEvento;
};
using TRetInfEventoCollection = TOrtaObjectList<TRetInfEventoCollectionItem>;

class TRetEventoCTe {
public:
    qint64 idLote = 0;
    QString versao;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    int cOrgao = 0;
    QString xMotivo;
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEventoCollection retEvento;
    QString XML;
    QString XmlRetorno;

    // Reads XmlRetorno: `procEventoCTe`, `retEventoCTe`, `eventoCTe` or `evento`; false on empty or
    // unreadable text.
    bool LerXml();
};

// ---- Situation query

class TConsSitCTe {
public:
    TOrtaTipoAmbiente tpAmb{};
    QString Versao = QStringLiteral("4.00");

    // Only an access key of 44 digits is kept (any other text leaves the key empty): the request is
    // assembled as text and must not carry anything else.
    const QString& chCTe() const { return m_chCTe; }
    bool SetCTeChave(const QString& chave);

    QString GerarXML() const;

private:
    QString m_chCTe;
};

class TRetCancCTe {
public:
    QString versao;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chCTe;
    QDateTime dhRecbto;
    QString nProt;
};

class TRetEventoCTeCollectionItem {
public:
    TRetEventoCTe RetEventoCTe;
};
using TRetEventoCTeCollection = TOrtaObjectList<TRetEventoCTeCollectionItem>;

class TRetConsSitCTe {
public:
    explicit TRetConsSitCTe(const QString& versaoProt = QStringLiteral("4.00")) : m_versaoProt(versaoProt) {}

    QString versao;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    QString chCTe;
    QString nRec;
    TProcCTe protCTe;
    QString XMLprotCTe;
    TRetCancCTe retCancCTe;
    // Created by the first reading; replaced by each reading.
    std::unique_ptr<TRetEventoCTeCollection> procEventoCTe;
    QString XmlRetorno;

    bool LerXml();

private:
    QString m_versaoProt;
};

// ---- Number voiding

class TinutCTe {
public:
    TGerador Gerador;
    TOrtaTipoAmbiente tpAmb{};
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int modelo = 57;
    int serie = 0;
    int nCTIni = 0;
    int nCTFin = 0;
    QString xJust;
    QString ID;
    QString Versao = QStringLiteral("4.00");
    dfeSignature::TSignature signature;

    // The request into Gerador.ArquivoFormatoXML; true when no alert arose (the request is written anyway).
    bool GerarXML();
};

class TRetInutCTe {
public:
    QString Arquivo; // the text to read
    QString versao;
    QString Id;
    TOrtaTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString xJust;
    int cUF = 0;
    int ano = 0;
    int Modelo = 0;
    int Serie = 0;
    int nCTIni = 0;
    int nCTFin = 0;
    QString CNPJ;
    QDateTime dhRecbto;
    QString nProt;

    bool LerXml();
};

} // namespace ortaga::fiscal::cte
