#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace ortaga::pos {

// One registered tag of the receipt language.
struct TOrtaTag {
    QByteArray Nome; // with angle brackets, lower case
    QString Ajuda;
    bool EhBloco = false;
    int Sequencia = 0; // 1-based position in the list
};

class TOrtaTags {
public:
    TOrtaTag* New(const QByteArray& nome, const QString& ajuda, bool bloco);
    const TOrtaTag* AcharTag(const QByteArray& nome) const; // case-insensitive, first registration wins
    const TOrtaTag* AcharTagMinusculo(const QByteArray& nome) const; // a name already in lower case
    int Count() const { return int(m_tags.size()); }
    const TOrtaTag& at(int i) const { return *m_tags[i]; }

private:
    std::vector<std::unique_ptr<TOrtaTag>> m_tags;
    QHash<QByteArray, const TOrtaTag*> m_porNome;
};

// Scanner of the receipt tag language: finds tags in 8-bit text and asks its handlers to translate them.
class TOrtaTagProcessor {
public:
    TOrtaTagProcessor();

    bool IgnorarTags = false;
    bool TraduzirTags = true;
    // The piece is valid only during the call: a handler that keeps it takes a deep copy.
    std::function<void(const QByteArray& pedaco)> OnAdicionarBlocoResposta;
    std::function<void(const QByteArray& tag, QByteArray& traduzido)> OnTraduzirTag;
    std::function<void(const QByteArray& tag, const QByteArray& conteudo, QByteArray& traduzido)>
        OnTraduzirTagBloco;

    TOrtaTags& Tags() { return m_tags; }
    const TOrtaTags& Tags() const { return m_tags; }

    QByteArray DecodificarTagsFormatacao(const QByteArray& texto);
    QByteArray TraduzirTag(const QByteArray& tag);
    QByteArray TraduzirTagBloco(const QByteArray& tag, const QByteArray& conteudo);
    void AddTags(const QList<QByteArray>& nomes, const QStringList& ajudas, bool bloco);
    void RetornarTags(QStringList& lista, bool incluiAjuda) const;

    // Registers every tag of the receipt language in its fixed order.
    void RegistrarTagsPadrao();

private:
    struct Cadeia;
    QByteArray decodificar(const QByteArray& texto, const Cadeia& c, int primeira, int fim, qsizetype inicio,
                           qsizetype ate);
    QByteArray traduzirBloco(const QByteArray& tag, const QByteArray& texto, const Cadeia& c, int primeira,
                             int fim, qsizetype inicio, qsizetype ate);
    void adicionar(QByteArray& saida, QByteArrayView pedaco);
    TOrtaTags m_tags;
    int m_nivel = 0;
};

// Text from the database or the customer, made safe to insert into a receipt: it prints as given and none
// of its characters can act as a tag (no drawer, no image file, no closing of an enclosing block); control
// characters other than line breaks and tabs print as spaces, so no raw printer command gets through.
QByteArray OrtaEscaparTags(const QByteArray& valor);
QString OrtaEscaparTags(const QString& valor);

} // namespace ortaga::pos
