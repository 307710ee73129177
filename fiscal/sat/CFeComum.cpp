/*
 * Turns CF-e bytes into a searchable element tree and writes XML fragments for the generators. On
 * reading, TextoParaLeitura decodes the bytes, LerDocumento parses the resulting text, and TNo
 * finds fields by name through percorrer, the tree walk behind grupo and grupos. A TNo only points
 * into the tree of its document, so the document has to outlive the nodes taken from it. On
 * writing, GerarObsFisco and GerarAssinatura append to the caller's TGerador; broken limits in the
 * observations become alerts and do not stop the output.
 */
#include "CFeComum.h"

#include "OrtaUtil.h"
#include "xml/OrtaXmlDom.h" // EOrtaXmlException

#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <libxml/tree.h>

namespace ortaga::fiscal::sat {

QString ChaveParaNomeArquivo(const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^(CFe)?([0-9]{44})$"));
    const QRegularExpressionMatch m = chave44.match(chave);
    if (!m.hasMatch())
        throw EOrtaDFeException(QStringLiteral("Chave de acesso do CF-e inválida: \"%1\". "
                                               "A chave deve ter 44 dígitos.")
                                    .arg(chave.left(60)));
    // Group 2 leaves the prefix out, so a key with "CFe" and the same key without it give one
    // name. The prefix is matched in exactly this case.
    return m.captured(2);
}

namespace internal {

QString DeclaracaoXml(bool identar) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
           (identar ? QStringLiteral("\r\n") : QString());
}

QString TextoParaLeitura(const QByteArray& xml) {
    // Stateless makes a sequence cut off at the end of the bytes count as an error, instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(xml);
    // One invalid sequence sends the whole text through Latin-1, where no byte can fail; accents
    // that were valid UTF-8 then come out as two or more characters.
    if (utf8.hasError())
        texto = QString::fromLatin1(xml);
    static const QRegularExpression declaraUtf8(QStringLiteral("encoding\\s*=\\s*[\"']utf-8[\"']"),
                                                QRegularExpression::CaseInsensitiveOption);
    const qsizetype fimDeclaracao = texto.indexOf(QLatin1String("?>"));
    // The + 2 takes the "?>" along, and blanks before the declaration go with it. A declaration
    // naming another encoding stays in the text and is dropped later by LerDocumento.
    if (texto.trimmed().startsWith(QLatin1String("<?xml")) && declaraUtf8.match(texto.left(50)).hasMatch() &&
        fimDeclaracao >= 0)
        texto.remove(0, fimDeclaracao + 2);
    // Fiscal documents never declare a document type; one that does is refused before anything is read.
    if (OrtaXmlDom::TemDoctype(texto))
        throw EOrtaXmlException(OrtaXmlDom::MensagemDoctype());
    return texto;
}

void GravarArquivo(const QString& arquivo, const QByteArray& conteudo) {
    // Written beside and renamed over the old file: a failure never leaves half a document behind.
    QSaveFile f(arquivo);
    // The rename happens in commit, which is reached only after all bytes were accepted; a short
    // write or an error leaves the old file in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw EOrtaDFeException(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

QString Atributo(const QString& nome, const QString& valor) {
    // The leading blank lets the result be appended straight to a tag name, giving for example
    // obsFisco xCampo="abc".
    return QLatin1Char(' ') + nome + QStringLiteral("=\"") + OrtaUtil::EscapeXml(valor) + QLatin1Char('"');
}

QString ChaveDoId(const QString& id) {
    // Upper-casing first catches "CFe" and "cfe" alike: "CFe3524" gives "3524". Neither length nor
    // digits are checked, and a missing attribute gives an empty key.
    return id.toUpper().remove(QStringLiteral("CFE"));
}

void GerarObsFisco(TGerador& g, const TobsFiscoCollection& lista, const TIdsObsFisco& ids) {
    const QString idCampo = QLatin1String(ids.campo);
    // The alert does not shorten the list: an eleventh observation is still written.
    if (lista.Count() > 10)
        g.wAlerta(QLatin1String(ids.ocorrencias), QStringLiteral("obsFisco"),
                  QStringLiteral("Observações de interesse do Fisco"),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    for (const TobsFiscoCollectionItem& obs : lista) {
        // The limits and the attribute both use the trimmed name, and the length is counted before
        // escaping, so an "&" counts as one character.
        const QString xCampo = obs.xCampo.trimmed();
        if (xCampo.size() > 20)
            g.wAlerta(idCampo, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                      QStringLiteral("Tamanho maior que o máximo permitido"));
        if (xCampo.isEmpty())
            g.wAlerta(idCampo, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                      QStringLiteral("Nenhum valor informado"));
        // The attribute travels inside the group name of the opening tag; the closing call below
        // must therefore repeat the bare name.
        g.wGrupo(QStringLiteral("obsFisco") + Atributo(QStringLiteral("xCampo"), xCampo), idCampo);
        g.wCampo(TOrtaTipoCampo::tcStr, QLatin1String(ids.texto), QStringLiteral("xTexto"), 1, 60, 1,
                 obs.xTexto, QStringLiteral("Conteúdo do Campo"));
        g.wGrupo(QStringLiteral("/obsFisco"));
    }
}

bool Assinada(const dfeSignature::TSignature& a) {
    return !a.DigestValue.isEmpty() && !a.SignatureValue.isEmpty() && !a.X509Certificate.isEmpty();
}

void GerarAssinatura(TGerador& g, dfeSignature::TSignature& assinatura, const QString& id) {
    // The caller's signature object is changed: its URI becomes the digits of the id, replacing
    // what LerAssinatura may have read.
    assinatura.URI = OrtaUtil::OnlyNumber(id);
    fiscal::TGeradorOpcoes& o = assinatura.Gerador.Opcoes;
    // The signature has a generator of its own, so it takes over indentation and current level to
    // line up with the document it is inserted into.
    o.IdentarXML = g.Opcoes.IdentarXML;
    o.TamanhoIdentacao = g.Opcoes.TamanhoIdentacao;
    o.NivelIdentacao = g.Opcoes.NivelIdentacao;
    assinatura.GerarXML();
    g.wTexto(assinatura.Gerador.ArquivoFormatoXML);
}

namespace {

bool mesmoNome(const xmlNode* n, QStringView tag) {
    // The type test is needed because libxml2 also names text nodes ("text") and comments
    // ("comment"), which could otherwise pass for fields.
    return n->type == XML_ELEMENT_NODE &&
           QString::fromUtf8(reinterpret_cast<const char*>(n->name)).compare(tag, Qt::CaseInsensitive) == 0;
}

// Depth first, without recursion: a deeply nested hostile text cannot exhaust the stack.
template <typename F> void percorrer(xmlNode* raiz, F&& visitar) {
    if (!raiz)
        return;
    // Starts at the children, so the root itself is not visited. The visitor returns false to end
    // the walk.
    xmlNode* n = raiz->children;
    while (n) {
        if (n->type == XML_ELEMENT_NODE && !visitar(n))
            return;
        if (n->type == XML_ELEMENT_NODE && n->children) {
            n = n->children;
            continue;
        }
        // At a leaf, climbs to the nearest ancestor with a next sibling. In a(b(c), d), after c it
        // goes up to b and on to d.
        while (n && !n->next && n != raiz)
            n = n->parent;
        // Back at the root the walk ends; going on to its siblings would leave the group being
        // searched.
        if (!n || n == raiz)
            return;
        n = n->next;
    }
}

[[noreturn]] void dataInvalida(const QString& conteudo) {
    throw EOrtaException(QStringLiteral("'%1' não é uma data ou hora válida").arg(conteudo));
}

int digitos(const QString& c, qsizetype de, qsizetype n) {
    bool ok = false;
    // A text that is too short yields an empty piece, which toInt rejects, so it ends as an
    // invalid date too.
    const int v = c.mid(de, n).toInt(&ok);
    if (!ok)
        dataInvalida(c);
    return v;
}

} // namespace

TNo TNo::grupo(QStringView tag) const {
    xmlNode* achado = nullptr;
    // The match may lie at any depth. Names that repeat, such as CNPJ in ide and emit, have to be
    // looked up from their own group.
    percorrer(m_no.handle(), [&](xmlNode* n) {
        if (!mesmoNome(n, tag))
            return true;
        achado = n;
        return false;
    });
    return TNo(TOrtaXmlNode(achado));
}

QList<TNo> TNo::grupos(QStringView tag) const {
    QList<TNo> r;
    percorrer(m_no.handle(), [&](xmlNode* n) {
        if (mesmoNome(n, tag))
            r.append(TNo(TOrtaXmlNode(n)));
        return true;
    });
    return r;
}

QList<TNo> TNo::filhos() const {
    QList<TNo> r;
    for (const TOrtaXmlNode& f : m_no.childNodes())
        r.append(TNo(f));
    return r;
}

QString TNo::texto(QStringView tag) const {
    return grupo(tag).m_no.content().trimmed();
}

Currency TNo::decimal(QStringView tag) const {
    return Currency::parse(texto(tag)).value_or(Currency());
}

int TNo::inteiro(QStringView tag) const {
    // Signs and separators vanish before the conversion, so "-5" reads as 5, while "3000000000"
    // exceeds an int and gives 0.
    const qint64 v = OrtaUtil::OnlyNumber(texto(tag)).toLongLong();
    return v > INT32_MAX ? 0 : int(v);
}

QDate TNo::data(QStringView tag) const {
    const QString c = texto(tag);
    if (c.isEmpty())
        return QDate();
    // "20240315" splits into 2024, 03 and 15; characters after the eighth are ignored. Numeric
    // pieces can still form no date, as in "20240230", hence the isValid test.
    const QDate d(digitos(c, 0, 4), digitos(c, 4, 2), digitos(c, 6, 2));
    if (!d.isValid())
        dataInvalida(c);
    return d;
}

QTime TNo::hora(QStringView tag) const {
    const QString c = texto(tag);
    if (c.isEmpty())
        return QTime(0, 0);
    const QTime t(digitos(c, 0, 2), digitos(c, 2, 2), digitos(c, 4, 2));
    if (!t.isValid())
        dataInvalida(c);
    return t;
}

QString TNo::cnpjcpf() const {
    const QString cnpj = texto(u"CNPJ");
    return cnpj.isEmpty() ? texto(u"CPF") : cnpj;
}

TNo LerDocumento(TOrtaXmlDocument& documento, const QString& texto) {
    // The text is already decoded: a declaration left in it would name an encoding it no longer has.
    QString semDeclaracao = texto;
    if (semDeclaracao.trimmed().startsWith(QLatin1String("<?xml"))) {
        const qsizetype fim = semDeclaracao.indexOf(QLatin1String("?>"));
        if (fim >= 0)
            semDeclaracao.remove(0, fim + 2);
    }
    documento.loadFromXml(semDeclaracao.toUtf8());
    // The returned node belongs to the tree in documento, which the caller must keep alive while
    // reading.
    return TNo(documento.root());
}

void LerObsFisco(const QList<TNo>& grupos, TobsFiscoCollection& lista) {
    for (const TNo& g : grupos) {
        // Appends without emptying the list; a caller that wants only the new observations clears
        // it first.
        TobsFiscoCollectionItem& obs = lista.New();
        obs.xCampo = g.atributo(QStringLiteral("xCampo"));
        obs.xTexto = g.texto(u"xTexto");
    }
}

void LerAssinatura(const TNo& raiz, dfeSignature::TSignature& a) {
    // Absent elements overwrite with empty text, so reading an unsigned document removes an
    // earlier signature and Assinada then gives false.
    a.URI = raiz.grupo(u"Reference").atributo(QStringLiteral("URI"));
    a.DigestValue = raiz.texto(u"DigestValue");
    a.SignatureValue = raiz.texto(u"SignatureValue");
    a.X509Certificate = raiz.texto(u"X509Certificate");
}

} // namespace internal

} // namespace ortaga::fiscal::sat
