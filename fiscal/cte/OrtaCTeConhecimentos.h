#pragma once

// The documents of the CT-e component. A Conhecimento holds one CT-e of any kind of the family: its model,
// its XML texts, the alerts of its last generation, its check messages and the name of its XML file; it
// writes, signs, checks, reads and saves the XML, mails it and prints it through the component's DACTE.
//
// The XML file of a document is "<key>-cte.xml" in the component's CT-e folder; it holds the signed
// document before sending and the processed one (`cteProc` and its kin) once authorised.

#include "OrtaCTe.h"
#include "OrtaCTeClasses.h"
#include "OrtaCTeXmlReader.h"
#include "OrtaCTeXmlWriter.h"

#include <QByteArray>
#include <QStringList>
#include <memory>
#include <vector>

namespace ortaga::fiscal::cte {

class Conhecimento {
public:
    // A new document with the component's defaults (model, layout version, environment, emission form).
    explicit Conhecimento(TConhecimentos& colecao);
    ~Conhecimento();
    Conhecimento(const Conhecimento&) = delete;
    Conhecimento& operator=(const Conhecimento&) = delete;

    // A document loaded from a text keeps only its text until its model is asked for; it is then read
    // again from that text and kept.
    TCTe& CTe() { return modelo(); }
    const TCTe& CTe() const { return modelo(); }
    TCTeXmlWriter& Writer();
    TConfiguracoesCTe& Configuracoes();

    // Writes the model as XML into XMLOriginal and returns it.
    QString GerarXML();
    // Checks that the certificate belongs to the issuer, generates, signs, adds the QR code and, when the
    // settings say so, saves the signed file.
    void Assinar();
    // Schema check of the signed (or else the original) text: the modal group first where the kind has
    // one, then the whole document; raises EOrtaCTeException with ErroValidacao (or the complete message).
    void Validar();
    // False, with ErroValidacao, when the signature over infCte does not verify (signs first when needed).
    bool VerificarAssinatura();
    // The five rules checked before sending; false with ErroRegrasdeNegocios when any is broken.
    bool ValidarRegrasdeNegocios();
    // Stores the text and reads it into the model.
    bool LerXML(const QString& xml);
    // Saves XMLOriginal (generating it first when empty) under CalcularNomeArquivoCompleto.
    bool GravarXML(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());
    // The UTF-8 bytes of XMLOriginal (generated first when empty).
    bool GravarStream(QByteArray& stream);
    // Mails the XML (and the DACTE PDF when asked). Without ManterPDFSalvo the PDF is deleted afterwards,
    // also when sending fails.
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                     bool EnviaPDF = true, const QStringList& sCC = {}, const QStringList& Anexos = {},
                     const QStringList& sReplyTo = {}, bool ManterPDFSalvo = true,
                     const QStringList& sBCC = {});
    void Imprimir();
    void ImprimirPDF();
    void ImprimirPDF(QByteArray& pdf);

    // "<key>-cte.xml"; raises without a key.
    QString CalcularNomeArquivo() const;
    // The CT-e folder for the emission date (or today), the issuer and the kind; with a trailing "/".
    QString CalcularPathArquivo();
    // A name holding a folder is taken as it is; otherwise the name (the standard one when empty) goes into
    // PathArquivo, or into the CT-e folder when that is empty.
    QString CalcularNomeArquivoCompleto(QString NomeArquivo = QString(), QString PathArquivo = QString());

    QString NumID() const;
    int cStat() const;
    QString Msg() const;
    bool Confirmado() const;
    bool Processado() const;
    bool Cancelado() const;

    // Held as UTF-8 bytes: a list of many documents keeps half the memory of the text.
    QString XMLOriginal() const { return QString::fromUtf8(m_xml); }
    // Keeps the text in its UTF-8 form with the declaration in front; XMLAssinado takes it too when it
    // carries a signature, else becomes empty. The model is not touched.
    void SetXMLOriginal(const QString& valor);
    // The signed text; signs first when there is none.
    QString XMLAssinado();
    const QString& Alertas() const { return m_alertas; }
    const QString& ErroValidacao() const { return m_erroValidacao; }
    const QString& ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }
    const QString& ErroRegrasdeNegocios() const { return m_erroRegrasdeNegocios; }
    const QString& NomeArq() const { return m_nomeArq; }
    void SetNomeArq(const QString& valor) { m_nomeArq = valor; }
    QString NomeArqPDF;

private:
    friend class TConhecimentos;

    // What a new document's model starts with, taken from the settings when the item is made.
    struct Padroes {
        decltype(TIde::modelo) modelo{};
        decltype(TInfCTe::versao) versao{};
        decltype(TIde::tpAmb) tpAmb{};
        decltype(TIde::tpEmis) tpEmis{};
        decltype(TIde::tpImp) tpImp{};
        bool comDACTE = false;
    };
    static void aplicar(const Padroes& p, TCTe& cte);
    TCTe& modelo() const;
    // Stores the text (with its UTF-8 declaration) and returns it as text.
    QString guardar(const QString& valor);
    // Reads one document cut from a loaded text; without GerarCTe the model is let go after the read.
    void lerDaLista(const QString& xml, bool GerarCTe);

    TOrtaCTe& componente();
    // The kind by the model: 64 GTV-e, 67 CT-e OS, a simplified type, otherwise CT-e.
    TModeloCTe modeloDoModelo() const;

    TConhecimentos& m_colecao;
    Padroes m_padroes;
    mutable std::unique_ptr<TCTe> m_cte; // null while a loaded document's model is let go
    std::unique_ptr<TCTeXmlWriter> m_writer;
    QByteArray m_xml;
    bool m_assinado = false;
    // What NumID, cStat and Msg answer while the model is let go.
    QString m_id;
    int m_cStat = 0;
    QString m_xMotivo;
    QString m_alertas;
    QString m_erroValidacao;
    QString m_erroValidacaoCompleto;
    QString m_erroRegrasdeNegocios;
    QString m_nomeArq;
};

class TConhecimentos {
public:
    explicit TConhecimentos(TOrtaCTe& dono) : m_dono(dono) {}
    TConhecimentos(const TConhecimentos&) = delete;
    TConhecimentos& operator=(const TConhecimentos&) = delete;

    TOrtaCTe& OrtaCTe() const { return m_dono; }
    TConfiguracoesCTe& Configuracoes() const { return m_dono.Configuracoes(); }

    Conhecimento& Add();
    Conhecimento& Insert(int Index);
    Conhecimento& Items(int Index);
    Conhecimento& operator[](int Index) { return Items(Index); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }

    void GerarCTe();
    void Assinar();
    // The first failure raises and stops.
    void Validar();
    // "Nenhum CTe carregado" for an empty list; otherwise every failure's message, each ending in CR LF.
    bool VerificarAssinatura(QString& erros);
    bool ValidarRegrasdeNegocios(QString& erros);
    void Imprimir();
    void ImprimirPDF();
    void ImprimirPDF(QByteArray& pdf);

    // Adds one item per document of the text (bare or processed, any kind, several in a row); true when the
    // list holds an item afterwards. A text that is not readable XML raises and adds nothing for it.
    bool LoadFromString(const QString& texto, bool GerarCTe = false);
    // The same for a file (UTF-8, or the Windows code page when it declares another encoding); the items it
    // adds remember the file as NomeArq.
    bool LoadFromFile(const QString& caminho, bool GerarCTe = false);
    bool LoadFromStream(const QByteArray& dados, bool GerarCTe = false);
    // Saves each item while the saves succeed: empty means each under its standard name and folder, a
    // folder (ending in "/") each under its standard name there, a full path that file.
    bool GravarXML(const QString& caminho = QString());

private:
    void adicionarLido(const QString& peca, bool GerarCTe);

    TOrtaCTe& m_dono;
    std::vector<std::unique_ptr<Conhecimento>> m_itens;
};

} // namespace ortaga::fiscal::cte
