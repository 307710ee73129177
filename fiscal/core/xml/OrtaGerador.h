#pragma once

// Older string-based XML writer and reader: TGerador appends element text field by field with the field rules
// of the DOM writer; TLeitor cuts groups out of a text level by level and reads fields by tag.

#include "xml/OrtaDFeConversao.h"

#include <QStringList>
#include <QVariant>

namespace ortaga::fiscal {

class TGeradorOpcoes {
public:
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int NivelIdentacao = 0;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    QString QuebraLinha; // empty: line breaks are removed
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
    void wCampo(TOrtaTipoCampo tipo, const QString& ID, const QString& TAG, int min, int max, int ocorrencias,
                const QVariant& valor, const QString& descricao = QString(), bool parseTextoXML = true,
                const QString& atributo = QString());
    void wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF,
                       bool obrigatorio = true, bool preencheZeros = true);
    void wTexto(const QString& texto) { ArquivoFormatoXML += texto; }
    void wAlerta(const QString& ID, const QString& TAG, const QString& descricao, const QString& alerta);

private:
    QString recuo() const;
};

class TLeitor {
public:
    TLeitor() : Nivel(11) {}

    QString Arquivo;
    QString Grupo;
    QStringList Nivel;

    bool CarregarArquivo(const QString& caminhoArquivo);
    // Asking for the items of one text in turn (1, 2, 3, ...) goes on from where the previous item ended.
    QString rExtrai(int nivel, const QString& TagInicio, const QString& TagFim = QString(), int item = 1);
    // Text types give QString, integers qint64, decimals exact numbers (OrtaXmlBase::LerDecimal), dates
    // QDateTime, times QTime.
    QVariant rCampo(TOrtaTipoCampo tipo, const QString& TAG, const QString& TAGparada = QString());
    QString rCampoCNPJCPF(const QString& TAGparada = QString());
    QString rAtributo(const QString& atributo, const QString& tag = QString());
    static int PosLast(const QString& subStr, const QString& s);

private:
    // Per level: the text last cut by item, the closing tag counted, the item and where it ended. Holding the
    // text keeps its buffer alive, so an equal data pointer means the very same text.
    struct Cursor {
        QString fonte;
        QString tagFim;
        int item = 0;
        qsizetype fim = 0;
    };
    Cursor m_cursores[11];
};

namespace dfeAuxiliar {

// Accents, the five XML escapes, blanks and line breaks.
QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos = true,
                        bool substituirQuebrasLinha = true, const QString& quebraLinha = QString());
bool GerarDigito(int& digito, const QString& chave);
bool ValidarChave(const QString& chave);
bool ValidarAAMM(const QString& AAMM);
bool ValidarCodigoUF(int codigo);
bool ValidarCNPJ(const QString& numero);
bool ValidarCPF(const QString& numero);
bool ValidarNumeros(const QString& s);
int RetornarPosEx(const QString& subStr, const QString& s, int offset = 1);
QString ExtrairModeloChaveAcesso(const QString& chave);
QString ExtrairCNPJCPFChaveAcesso(const QString& chave);
int ExtrairSerieChaveAcesso(const QString& chave);
int ExtrairTipoEmissaoChaveAcesso(const QString& chave);

} // namespace dfeAuxiliar

namespace dfeSignature {

// Signature data with the text writer of its template.
class TSignature {
public:
    TGerador Gerador;
    QString URI;
    QString DigestValue;
    QString SignatureValue;
    QString X509Certificate;

    void Clear();
    void Assign(const TSignature& other);
    // Writes the template into Gerador; true when no alert arose.
    bool GerarXML();
};

} // namespace dfeSignature

} // namespace ortaga::fiscal
