#pragma once

// The fiscal document writers: AddNode formats each field by its type, drops empty optional fields, checks
// lengths and records every problem as an alert line instead of failing. TOrtaXmlWriter builds a document
// tree; TGerador appends the same fields as text, for the messages whose exact text matters (CF-e, envelopes
// that embed an already signed document).

#include "xml/OrtaXmlBase.h"

#include <QStringList>
#include <memory>

namespace ortaga::fiscal {

// A field value formatted by its type (shared by the DOM writer and the text writer).
struct TCampoFormatado {
    QString texto;
    bool vazio = false;
    bool conteudoInvalido = false; // tcEsp that is not all digits
    int min = 0;                   // limits after the decimal separator was counted
    int max = 0;
};
// `formatoTexto`: the text writer's forms (tcDatHorCFe as "yyyymmddhhnnss").
TCampoFormatado FormatarCampo(TOrtaTipoCampo tipo, int min, int max, int ocorrencias, const QVariant& valor,
                              QChar decimalChar, bool suprimirDecimais, bool formatoTexto);

class TOrtaXmlWriterOptions {
public:
    virtual ~TOrtaXmlWriterOptions() = default;
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;
    bool SuprimirDecimais = false;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha = QStringLiteral(";");
};

class TOrtaXmlWriter {
public:
    TOrtaXmlWriter();
    virtual ~TOrtaXmlWriter();
    TOrtaXmlWriter(const TOrtaXmlWriter&) = delete;
    TOrtaXmlWriter& operator=(const TOrtaXmlWriter&) = delete;

    QStringList ListaDeAlertas;
    // "<group>": the group element the writer made last (CreateElement, CreateElementUtf8), what an alert's
    // "%TAGNIVEL%" becomes; the elements of fields leave it as it is.
    QString TagNivel;
    TOrtaXmlDocument& Document() { return m_document; }
    // Options made by CreateOptions on first use.
    TOrtaXmlWriterOptions& Opcoes();

    virtual TOrtaXmlNode CreateElement(const QString& name, const QString& ns = QString(),
                                       const QString& prefix = QString());
    // One field. `ocorrencias`: 1 mandatory, 0 optional, negative never written. `valor`: text, integer,
    // Currency, Decimal, double (as the decimal it was written as), date/date-time or bool. The returned
    // element is not attached (null when not written).
    virtual TOrtaXmlNode AddNode(TOrtaTipoCampo tipo, const QString& id, const QString& tag, int min, int max,
                                 int ocorrencias, const QVariant& valor, const QString& descricao = QString(),
                                 bool parseTextoXML = true, const QString& atributo = QString());
    // CreateElement and AddNode for names kept as UTF-8 literals, as the document writers keep them: the
    // element is made from the bytes and the names become texts only when an alert names them. Both go
    // around an override of CreateElement.
    TOrtaXmlNode CreateElementUtf8(const char* name);
    TOrtaXmlNode AddNodeUtf8(TOrtaTipoCampo tipo, const char* id, const char* tag, int min, int max,
                             int ocorrencias, const QVariant& valor, const char* descricao = "",
                             bool parseTextoXML = true);
    virtual std::unique_ptr<TOrtaXmlWriterOptions> CreateOptions() = 0;
    virtual bool GerarXml() = 0;
    virtual QString ObterNomeArquivo() const { return QString(); }

    TOrtaXmlNode AddNodeCNPJCPF(const QString& id1, const QString& id2, const QString& cnpjcpf,
                                bool obrigatorio = true, bool preencheZeros = true);
    TOrtaXmlNode AddNodeCNPJ(const QString& id, const QString& cnpj, int cPais = 1058,
                             bool obrigatorio = true);
    void wAlerta(const QString& id, const QString& tag, const QString& descricao, const QString& alerta);
    // XMLDSig template element for the signature data (not attached).
    TOrtaXmlNode GerarSignature(const TSignature& signature);

private:
    TOrtaXmlDocument m_document;
    std::unique_ptr<TOrtaXmlWriterOptions> m_opcoes;
};

// Options of the text writer: those of the tree writer plus indentation and the empty-element form.
class TGeradorOpcoes : public TOrtaXmlWriterOptions {
public:
    TGeradorOpcoes() { QuebraLinha.clear(); } // line breaks are removed
    int NivelIdentacao = 0;
    int TamanhoIdentacao = 3;
    bool TagVaziaNoFormatoResumido = true;
};

class TGerador {
public:
    QString ArquivoFormatoXML;
    QStringList ListaDeAlertas;
    QString TagNivel;
    TGeradorOpcoes Opcoes;
    QString IgnorarTagNivel;     // "|entry|entry|"
    QString IgnorarTagIdentacao; // "|entry|entry|"

    // Opening ("tag attr"), closing ("/tag") or self-closing ("tag attr/") group.
    void wGrupo(const QString& TAG, const QString& ID = QString(), bool Identar = true);
    // AddNode's field, appended as text; `atributo` is raw attribute text. The text is escaped only when
    // `parseTextoXML` is set.
    void wCampo(TOrtaTipoCampo tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                const QVariant& valor, const QString& descricao = QString(), bool parseTextoXML = true,
                const QString& atributo = QString());
    // AddNodeCNPJCPF over wCampo, keeping digits only.
    void wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF,
                       bool obrigatorio = true, bool preencheZeros = true);
    void wTexto(const QString& texto) { ArquivoFormatoXML += texto; }
    void wAlerta(const QString& ID, const QString& TAG, const QString& descricao, const QString& alerta);

private:
    QString recuo() const;
};

namespace dfeSignature {

// Signature data with the text writer of its template (indentation follows the writer's options).
class TSignature : public ortaga::fiscal::TSignature {
public:
    TGerador Gerador;

    // Writes the template into Gerador; true when no alert arose.
    bool GerarXML();
};

} // namespace dfeSignature

} // namespace ortaga::fiscal
