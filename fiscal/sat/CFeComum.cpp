#include "CFeComum.h"

#include "OrtaUtil.h"
#include "xml/OrtaXmlDom.h" // EOrtaXmlException

#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace ortaga::fiscal::sat {

QString ChaveParaNomeArquivo(const QString& chave) {
    static const QRegularExpression chave44(QStringLiteral("^(CFe)?([0-9]{44})$"));
    const QRegularExpressionMatch m = chave44.match(chave);
    if (!m.hasMatch())
        throw EOrtaDFeException(QStringLiteral("Chave de acesso do CF-e inválida: \"%1\". "
                                               "A chave deve ter 44 dígitos.")
                                    .arg(chave.left(60)));
    return m.captured(2);
}

namespace internal {

QString DeclaracaoXml(bool identar) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
           (identar ? QStringLiteral("\r\n") : QString());
}

QString TextoParaLeitura(const QByteArray& xml) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(xml);
    if (utf8.hasError())
        texto = QString::fromLatin1(xml);
    static const QRegularExpression declaraUtf8(QStringLiteral("encoding\\s*=\\s*[\"']utf-8[\"']"),
                                                QRegularExpression::CaseInsensitiveOption);
    const qsizetype fimDeclaracao = texto.indexOf(QLatin1String("?>"));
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
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size() || !f.commit())
        throw EOrtaDFeException(
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

QString Atributo(const QString& nome, const QString& valor) {
    return QLatin1Char(' ') + nome + QStringLiteral("=\"") + OrtaUtil::EscapeXml(valor) + QLatin1Char('"');
}

QString ChaveDoId(const QString& id) {
    return id.toUpper().remove(QStringLiteral("CFE"));
}

void GerarObsFisco(TGerador& g, const TobsFiscoCollection& lista, const TIdsObsFisco& ids) {
    const QString idCampo = QLatin1String(ids.campo);
    if (lista.Count() > 10)
        g.wAlerta(QLatin1String(ids.ocorrencias), QStringLiteral("obsFisco"),
                  QStringLiteral("Observações de interesse do Fisco"),
                  QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    for (const TobsFiscoCollectionItem& obs : lista) {
        const QString xCampo = obs.xCampo.trimmed();
        if (xCampo.size() > 20)
            g.wAlerta(idCampo, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                      QStringLiteral("Tamanho maior que o máximo permitido"));
        if (xCampo.isEmpty())
            g.wAlerta(idCampo, QStringLiteral("xCampo"), QStringLiteral("Identificação do Campo"),
                      QStringLiteral("Nenhum valor informado"));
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
    assinatura.URI = OrtaUtil::OnlyNumber(id);
    TGeradorOpcoes& o = assinatura.Gerador.Opcoes;
    o.IdentarXML = g.Opcoes.IdentarXML;
    o.TamanhoIdentacao = g.Opcoes.TamanhoIdentacao;
    o.NivelIdentacao = g.Opcoes.NivelIdentacao;
    assinatura.GerarXML();
    g.wTexto(assinatura.Gerador.ArquivoFormatoXML);
}

QString TagAbertura(const QString& grupo) {
    const qsizetype fim = grupo.indexOf(QLatin1Char('>'));
    return fim < 0 ? grupo : grupo.left(fim + 1);
}

QStringList Grupos(const QString& texto, const QString& tag) {
    // One pass over the text: each group runs from its opening tag to the end of its own closing tag.
    QStringList r;
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const QString abre = QLatin1Char('<') + tag;
    qsizetype de = 0;
    for (;;) {
        const qsizetype f = texto.indexOf(fecha, de);
        if (f < 0)
            break;
        const qsizetype ate = f + fecha.size();
        qsizetype a = texto.indexOf(abre, de);
        while (a >= 0 && a < f) {
            const QChar depois = texto.at(a + abre.size());
            if (depois == QLatin1Char('>') || depois == QLatin1Char(' ') || depois == QLatin1Char(':'))
                break;
            a = texto.indexOf(abre, a + 1);
        }
        if (a < 0 || a >= f)
            break;
        r.append(texto.mid(a, ate - a));
        de = ate;
    }
    return r;
}

bool TemCampo(const TLeitor& l, const QString& tag) {
    static const QString fins = QStringLiteral("> /");
    const QString abre = QLatin1Char('<') + tag;
    for (qsizetype p = l.Grupo.indexOf(abre, 0, Qt::CaseInsensitive); p >= 0;
         p = l.Grupo.indexOf(abre, p + 1, Qt::CaseInsensitive))
        if (p + abre.size() < l.Grupo.size() && fins.contains(l.Grupo.at(p + abre.size())))
            return true;
    return false;
}

QString LerTexto(TLeitor& l, const QString& tag) {
    return l.rCampo(TOrtaTipoCampo::tcStr, tag).toString();
}

Currency LerDecimal(TLeitor& l, const QString& tag) {
    return Currency::parse(l.rCampo(TOrtaTipoCampo::tcEsp, tag).toString()).value_or(Currency());
}

int LerInteiro(TLeitor& l, const QString& tag) {
    const qint64 v = l.rCampo(TOrtaTipoCampo::tcInt, tag).toLongLong();
    return v > INT32_MAX ? 0 : int(v);
}

QDate LerData(TLeitor& l, const QString& tag) {
    return l.rCampo(TOrtaTipoCampo::tcDatCFe, tag).toDateTime().date();
}

QTime LerHora(TLeitor& l, const QString& tag) {
    return l.rCampo(TOrtaTipoCampo::tcHorCFe, tag).toTime();
}

void LerObsFisco(TLeitor& l, const QString& texto, TobsFiscoCollection& lista) {
    for (const QString& grupo : Grupos(texto, QStringLiteral("obsFisco"))) {
        TobsFiscoCollectionItem& obs = lista.New();
        l.Grupo = TagAbertura(grupo);
        obs.xCampo = l.rAtributo(QStringLiteral("xCampo"));
        l.Grupo = grupo;
        obs.xTexto = LerTexto(l, QStringLiteral("xTexto"));
    }
}

void LerAssinatura(TLeitor& l, dfeSignature::TSignature& a) {
    l.Grupo = l.Arquivo;
    a.URI = l.rAtributo(QStringLiteral("Reference URI="));
    a.DigestValue = LerTexto(l, QStringLiteral("DigestValue"));
    a.SignatureValue = LerTexto(l, QStringLiteral("SignatureValue"));
    a.X509Certificate = LerTexto(l, QStringLiteral("X509Certificate"));
}

} // namespace internal

} // namespace ortaga::fiscal::sat
