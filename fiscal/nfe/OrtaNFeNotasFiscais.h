#pragma once

// The documents of the NF-e component. A NotaFiscal holds one NF-e or NFC-e: its model, its XML texts, the
// alerts of its last generation, its validation errors and the name of its XML file; it signs, validates,
// reads and saves the XML, mails it and prints it through the component's DANFE. TNotasFiscais is the
// component's collection: documents are added empty or loaded from XML texts and files, and the
// component's operations work on all of them.
//
// The XML file of a document is "<key>-nfe.xml" in the component's document folder; it holds the signed
// document while sending and the processed one (`nfeProc`) once authorised.

#include "DFeMensagens.h"
#include "OrtaNFe.h"
#include "OrtaNFeClasses.h"
#include "OrtaNFeXmlReader.h"
#include "OrtaNFeXmlWriter.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <vector>

namespace ortaga::fiscal::nfe {

class NotaFiscal {
public:
    // A new document with the component's defaults (model, layout version, environment, emission form).
    explicit NotaFiscal(TNotasFiscais& Collection);
    ~NotaFiscal();
    NotaFiscal(const NotaFiscal&) = delete;
    NotaFiscal& operator=(const NotaFiscal&) = delete;

    TNFe& NFe() { return *m_nfe; }
    const TNFe& NFe() const { return *m_nfe; }
    TNFeXmlReader& NFeR() { return m_reader; }
    TNFeXmlWriter& NFeW() { return *m_writer; }
    TConfiguracoesNFe& Configuracoes();

    // Writes the model as XML into XMLOriginal and returns it.
    QString GerarXML();
    // Checks that the certificate belongs to the issuer (always, also with a before-signing hook), then
    // generates, signs and, when the settings say so, saves the document.
    void Assinar();
    // Validates the signed (or else the original) text against the layout's schema; raises
    // EOrtaNFeException with ErroValidacao (or ErroValidacaoCompleto when schema errors are shown).
    void Validar();
    // Assinar and Validar, unless the signed text is still what the model writes (nothing changed since it
    // was signed): then only Validar, when that text was not validated as it stands.
    void AssinarEValidarSeMudou();
    // Stores the text and reads it into the model.
    bool LerXML(const QString& AXML);
    // Saves XMLOriginal (generating it first when empty) under CalcularNomeArquivoCompleto; false when
    // saving failed and the component's log hook handled the error.
    bool GravarXML(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
    // The UTF-8 bytes of XMLOriginal (generated first when empty).
    bool GravarStream(QByteArray& AStream);
    // Mails the XML (and the DANFE PDF when asked) through the component's mail link. Without
    // ManterPDFSalvo the PDF is deleted afterwards, also when sending fails.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                     bool EnviaPDF = true, const QStringList& sCC = {}, const QStringList& Anexos = {},
                     const QStringList& sReplyTo = {}, bool ManterPDFSalvo = true,
                     const QStringList& sBCC = {});
    // Prints this document through the component's DANFE.
    void Imprimir();

    // "<key>-nfe.xml"; raises without a key.
    QString CalcularNomeArquivo() const;
    // The document folder: the settings' folder rule for the emission date (or today), the issuer and the
    // model; with a trailing separator.
    QString CalcularPathArquivo();
    // A name holding a folder is taken as it is; otherwise the name (the standard one when empty) goes
    // into PathArquivo, or into the document folder when that is empty.
    QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());

    // Takes the authority's protocol for this document: the digest it carries must be the document's
    // (unless Geral.ValidarDigest is off); the protocol fields go into the model; an authorised document
    // becomes its `nfeProc` text and is saved (when Arquivos.Salvar is on) in the file it came from and
    // in its standard file.
    void ReceberProtocolo(const TProtDFeCollectionItem& Protocolo, const QString& VersaoServico);

    bool Confirmada() const;
    bool Processada() const;
    int cStat() const;
    QString Msg() const;
    // The 44-digit access key (the digits of infNFe.ID).
    QString NumID() const;

    const QString& XMLOriginal() const { return m_xmlOriginal; }
    // Stores a text; XMLAssinado takes it too when it carries a signature, else becomes empty.
    void SetXMLOriginal(const QString& AValue);
    // The signed text; signs first when there is none.
    const QString& XMLAssinado();
    const QString& Alertas() const { return m_alertas; }
    const QString& ErroValidacao() const { return m_erroValidacao; }
    const QString& ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }
    const QString& NomeArq() const { return m_nomeArq; }
    void SetNomeArq(const QString& value) { m_nomeArq = value; }

private:
    TOrtaNFe& componente();
    void gerarQRCodeNFCe();
    // True while the writer's tree is what XMLOriginal (and XMLAssinado) hold: signing and validating work on
    // it then instead of reading the text again.
    bool arvoreDoTexto() const;

    TNotasFiscais& m_colecao;
    std::unique_ptr<TNFe> m_nfe;
    std::unique_ptr<TNFeXmlWriter> m_writer;
    TNFeXmlReader m_reader;
    QString m_xmlAssinado;
    QString m_xmlOriginal;
    QString m_textoValidado;      // the last text Validar passed
    quint64 m_geracaoDoTexto = 0; // the writer's tree the texts were made from (0: they came from elsewhere)
    QString m_alertas;
    QString m_erroValidacao;
    QString m_erroValidacaoCompleto;
    QString m_nomeArq;
};

class TNotasFiscais {
public:
    explicit TNotasFiscais(TOrtaNFe& AOwner) : m_owner(AOwner) {}
    TNotasFiscais(const TNotasFiscais&) = delete;
    TNotasFiscais& operator=(const TNotasFiscais&) = delete;

    TOrtaNFe& OrtaNFe() const { return m_owner; }
    TConfiguracoesNFe& Configuracoes() const { return m_owner.Configuracoes(); }

    // A new empty document at the end.
    NotaFiscal& Add();
    NotaFiscal& Items(int Index);
    NotaFiscal& operator[](int Index) { return Items(Index); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

    // Each document in order; the first failure raises and stops.
    void GerarNFe();
    void Assinar();
    void Validar();
    // Prints, or writes the PDF of, every document through the component's DANFE.
    void Imprimir();
    void ImprimirPDF();

    // Adds one document per `NFe` (or `nfeProc`/`procNFe`) element of the text, in order; true when the
    // collection holds a document afterwards. A UTF-8 byte-order mark and the XML declaration are dropped;
    // a document type declaration is refused.
    bool LoadFromString(const QString& AXMLString, bool AGerarNFe = false);
    // The same for a file (UTF-8, or the encoding its declaration names); the documents it adds remember
    // the file as NomeArq.
    bool LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe = false);
    // Saves each document while the saves succeed: empty means each under its standard name and folder,
    // a folder (ending in "/") each under its standard name there, a full path that file.
    bool GravarXML(const QString& APathNomeArquivo = QString());

    // The loaded document a protocol belongs to takes it (NotaFiscal::ReceberProtocolo); a protocol for a
    // key that is not loaded raises: nothing may be taken as authorised that was not bound to a document.
    NotaFiscal& ReceberProtocolo(const TProtDFeCollectionItem& Protocolo, const QString& VersaoServico);
    // The first loaded document with that key (any non-digit is ignored), or none.
    NotaFiscal* NotaPorChave(const QString& AChave);
    // True when there are documents and every one is authorised.
    bool TodasConfirmadas() const;
    // "Nota(s) não confirmadas:" and a line per document not authorised (number->cStat-reason); empty when
    // all are.
    QString NotasNaoConfirmadas() const;

private:
    TOrtaNFe& m_owner;
    std::vector<std::unique_ptr<NotaFiscal>> m_itens;
};

} // namespace ortaga::fiscal::nfe
