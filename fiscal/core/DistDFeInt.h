#pragma once

// Messages of the national distribution service: the request `distDFeInt` (from the last NSU received,
// for one NSU or for one access key) and the answer `retDistDFeInt`, whose `docZip` items are decoded
// (Base64), inflated (gzip, zlib or a zip archive) and read into a summary or a full document or event,
// with the folder and file name under which each is to be saved. Items come from outside: a key or an
// event Id that is not all digits is refused before it can name a file, and an item that inflates beyond
// kTamanhoMaximoDocumento is refused before it is read.

#include "Currency.h"
#include "xml/OrtaDFeConversao.h"
#include "xml/OrtaXmlDom.h"

#include <QDateTime>
#include <QString>
#include <deque>

namespace ortaga::fiscal {
class TOrtaDFe;
}

namespace ortaga::fiscal::dfe {

// Owning list with indexed access; items keep their address while they are in the list.
template <typename Item> class TListaDist {
public:
    Item& New() { return m_items.emplace_back(); }
    int Count() const { return int(m_items.size()); }
    Item& operator[](int i) { return m_items.at(std::size_t(i)); }
    const Item& operator[](int i) const { return m_items.at(std::size_t(i)); }
    void Clear() { m_items.clear(); }

private:
    std::deque<Item> m_items;
};

class TDistDFeInt {
public:
    // tagGrupoMsg wraps the request when not empty; tagconsChDFe/tagchDFe name the key query;
    // nameSpace is the attribute text written after "<distDFeInt " (e.g. xmlns="...").
    TDistDFeInt(const QString& versao, const QString& nameSpace, const QString& tagGrupoMsg,
                const QString& tagconsChDFe, const QString& tagchDFe, bool gerarcUFAutor);

    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString Chave;

    // The request text, without line breaks. CNPJCPF keeps its letters and digits only.
    QString GerarXML();

private:
    QString m_versao, m_nameSpace, m_tagGrupoMsg, m_tagconsChDFe, m_tagchDFe;
    bool m_gerarcUFAutor;
};

// Summary of a document, also filled from a full one.
class TresDFe {
public:
    QString chDFe;
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QDateTime dhEmi;
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    Currency vNF;
    QString digVal;
    QDateTime dhRecbto;
    QString nProt;
    TSituacaoDFe cSitDFe = TSituacaoDFe::snAutorizado;
};

// Summary of an event.
class TresEvento {
public:
    int cOrgao = 0;
    QString CNPJCPF;
    QString chDFe;
    QDateTime dhEvento;
    TOrtaTipoEvento tpEvento = TOrtaTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString xEvento;
    QDateTime dhRecbto;
    QString nProt;
};

class TDetEventoCTe {
public:
    QString chCTe;
    TModal modal{};
    QDateTime dhEmi;
    QString nProt;
    QDateTime dhRecbto;
};

class TDetEventoEmit {
public:
    QString CNPJ;
    QString IE;
    QString xNome;
};

class TitensAverbadosCollectionItem {
public:
    QDateTime dhEmbarque;
    QDateTime dhAverbacao;
    QString nDue;
    int nItem = 0;
    int nItemDue = 0;
    Currency qItem;
    int motAlteracao = 0;
};

using TitensAverbadosCollection = TListaDist<TitensAverbadosCollectionItem>;

class TprocEvento_DetEvento {
public:
    QString Versao;
    QString DescEvento;
    QString nProt;
    QString xJust;
    QString xCorrecao;
    int tpAutor = 0;
    QString verAplic;
    TDetEventoCTe CTe;
    TDetEventoEmit Emit; // `emit` is a Qt keyword
    TitensAverbadosCollection itensAverbados;
};

class TprocEvento_RetInfEvento {
public:
    QString Id;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString verAplic;
    int cOrgao = 0;
    int cStat = 0;
    QString xMotivo;
    QString chDFe;
    TOrtaTipoEvento tpEvento = TOrtaTipoEvento::teNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest;
    QString emailDest;
    QString cOrgaoAutor;
    QDateTime dhRegEvento;
    QString nProt;
};

// A full event.
class TprocEvento {
public:
    QString Id;
    int cOrgao = 0;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString CNPJ;
    QString chDFe;
    QDateTime dhEvento;
    TOrtaTipoEvento tpEvento = TOrtaTipoEvento::teNaoMapeado;
    int nSeqEvento = 0;
    QString verEvento;
    TprocEvento_DetEvento DetEvento;
    TprocEvento_RetInfEvento RetInfEvento;
};

// One `docZip`: all three records exist, the one matching the decoded document is filled.
class TdocZipCollectionItem {
public:
    QString NSU;
    TSchemaDFe schema = TSchemaDFe::schresNFe;
    QString InfZip;
    TresDFe resDFe;
    TresEvento resEvento;
    TprocEvento procEvento;
    QString XML;
    QString NomeArq;
    QString Erro; // why the item could not be read (its XML is then empty)
};

using TdocZipCollection = TListaDist<TdocZipCollectionItem>;

class TRetDistDFeInt {
public:
    // Largest text one item may inflate to; a larger one fails the reading.
    static constexpr qsizetype kTamanhoMaximoDocumento = 16 * 1024 * 1024;
    // Largest text all the items of one answer may inflate to together; the items beyond it stay unread
    // (with their NSU and the reason), to be asked for again.
    static constexpr qsizetype kTamanhoMaximoResposta = 32 * 1024 * 1024;

    // owner's file settings give the folders (none without an owner); tpDFe is "NFe", "CTe" or "MDFe".
    TRetDistDFeInt(TOrtaDFe* owner, const QString& tpDFe);

    QString versao;
    TOrtaTipoAmbiente tpAmb = TOrtaTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QDateTime dhResp;
    QString ultNSU;
    QString maxNSU;
    TdocZipCollection docZip;
    QString XML;
    QString XmlRetorno;

    // Reads XmlRetorno: false when it is empty, not a readable answer, or when an item could not be read;
    // creates the download folders of the items. An item that cannot be decoded, inflated or named stays
    // in the list with its NSU, an empty XML and the reason in Erro, and the items after it are read.
    bool LerXml();

    // The XML text inside a Base64 docZip: gzip, zlib or a zip archive, at most `limite` bytes (never more
    // than kTamanhoMaximoDocumento). Raises EOrtaException.
    static QByteArray Descompactar(const QString& base64, qsizetype limite = kTamanhoMaximoDocumento);

private:
    bool lerLote(const TOrtaXmlNode& lote);
    void lerDocumento(TdocZipCollectionItem& item, const QByteArray& xml);
    QString pasta(const TdocZipCollectionItem& item) const;
    QString arquivo(const TdocZipCollectionItem& item) const;

    TOrtaDFe* m_owner;
    QString m_tpDFe;
};

} // namespace ortaga::fiscal::dfe
