#pragma once

// MDF-e events: the request model (TEventoMDFe with its events, each a body TInfEvento and its detail
// TDetEvento), the writer of the `eventoMDFe` document of the first event, and the reader of the
// authority's answers and of processed events (TRetEventoMDFe). Only cancellation and closing are made by
// the screens; the other MDF-e kinds are written by the same generator when a caller fills them.

#include "Configuracoes.h"
#include "OrtaMDFeClasses.h"
#include "xml/OrtaXmlWriter.h"

namespace ortaga::fiscal::mdfe {

// A document added by a DF-e inclusion.
class TInfDocCollectionItem {
public:
    int cMunDescarga = 0;
    QString xMunDescarga;
    QString chNFe;
};
class TInfDocCollection : public TOrtaObjectList<TInfDocCollectionItem> {};

class TInfViagens {
public:
    int qtdViagens = 0;
    int nroViagem = 0;
};

class TDetEvento {
public:
    QString descEvento;
    QString nProt;
    QDate dtEnc;
    int cUF = 0;
    int cMun = 0;
    QString xJust;
    QString xNome;
    QString CPF;
    int cMunCarrega = 0;
    QString xMunCarrega;
    TInfDocCollection infDoc;
    TInfViagens infViagens;
    TinfPagCollection infPag;
    TIndicador indEncPorTerceiro = TIndicador::tiNao;
};

class TInfEvento {
public:
    QString Id;
    TOrtaTipoAmbiente tpAmbiente = TOrtaTipoAmbiente::taProducao;
    QString CNPJCPF;
    QString Chave;
    QDateTime DataEvento;
    TOrtaTipoEvento TpEvento = TOrtaTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString VersaoEvento;
    TDetEvento DetEvento;

    // The stored state code, or the key's first two digits when it is 0.
    int cOrgao() const;
    void SetcOrgao(int valor) { m_cOrgao = valor; }
    QString DescEvento() const { return DescricaoEvento(TpEvento); }
    // Six-digit code of the kind; empty when it has none.
    QString TipoEvento() const;
    // The descEvento text of a kind (without accents, as written); empty for an unlisted one.
    static QString DescricaoEvento(TOrtaTipoEvento tipo);
    // Display title of a kind.
    static QString DescricaoTipoEvento(TOrtaTipoEvento tipo);

private:
    int m_cOrgao = 0;
};

// The authority's answer to one event.
class TRetInfEvento {
public:
    QString Id;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chMDFe;
    TOrtaTipoEvento tpEvento = TOrtaTipoEvento::teNaoMapeado;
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
class TInfEventoCollection : public TOrtaObjectList<TInfEventoCollectionItem> {};

// Raised by the event request.
class EventoException : public EOrtaException {
public:
    using EOrtaException::EOrtaException;
};

class TEventoMDFe : public TOrtaXmlWriter {
public:
    qint64 idLote = 0;
    TInfEventoCollection Evento;
    QString Versao;             // layout version of the event service ("3.00")
    QString XmlEnvio;           // the last document generated
    TTimeZoneConf TimeZoneConf; // UTC offsets of dhEvento

    std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() override;
    // The eventoMDFe of the first event (Evento must hold one); stores the computed Id back. True.
    bool GerarXml() override;
    // Key of the first event followed by the kind's file suffix; raises EventoException for other kinds.
    QString ObterNomeArquivo(TOrtaTipoEvento tipo) const;

private:
    TOrtaXmlNode campo(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                       int ocorrencias, const QVariant& valor, const char* descricao = "");
    TOrtaXmlNode gerarInfEvento(TInfEvento& ev);
    void gerarPagamentos(TOrtaXmlNode pai, const TinfPagCollection& pagamentos);
};

// Reads the authority's answer (`retEventoMDFe`), a processed event (`procEventoMDFe`) or a bare event
// (`eventoMDFe`, `evento`).
class TRetInfEventoCollection : public TOrtaObjectList<TRetInfEvento> {};

class TRetEventoMDFe {
public:
    qint64 idLote = 0;
    QString versao;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taProducao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    TRetInfEventoCollection retEvento;
    TInfEvento InfEvento;
    TSignature signature;
    QString XML;
    QString XmlRetorno;

    // True when read; false for an empty text or any failure (values read before it stay). A status that
    // is not a number is such a failure.
    bool LerXml();
};

} // namespace ortaga::fiscal::mdfe
