#include "xml/OrtaGerador.h"

#include "OrtaDFeUtil.h"
#include "OrtaUtil.h"
#include "xml/OrtaXmlBase.h"
#include "xml/OrtaXmlWriter.h"

#include <QFile>
#include <QTextStream>
#include <QTime>

namespace ortaga::fiscal {

namespace {

bool comecaComEntrada(const QString& lista, const QString& texto) {
    for (const QString& e : lista.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (texto.startsWith(e))
            return true;
    return false;
}

} // namespace

// ---- TGerador

QString TGerador::recuo() const {
    const int n = Opcoes.TamanhoIdentacao * Opcoes.NivelIdentacao;
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

void TGerador::wGrupo(const QString& TAG, const QString&, bool Identar) {
    const QString grupo = TAG;
    const bool fechamento = grupo.startsWith(QLatin1Char('/'));
    if (!comecaComEntrada(IgnorarTagNivel, grupo)) {
        if (!fechamento) {
            TagNivel += QLatin1Char('<') + grupo + QLatin1Char('>');
        } else if (grupo.mid(1).startsWith(QLatin1String("det"))) {
            const qsizetype p = TagNivel.indexOf(QLatin1String("<det"));
            if (p >= 0)
                TagNivel.truncate(p);
        } else {
            const QString entrada = QLatin1Char('<') + grupo.mid(1) + QLatin1Char('>');
            const qsizetype p = TagNivel.indexOf(entrada);
            if (p >= 0)
                TagNivel.remove(p, entrada.size());
        }
    }
    if (Identar && fechamento)
        --Opcoes.NivelIdentacao;
    if (comecaComEntrada(IgnorarTagIdentacao, grupo))
        --Opcoes.NivelIdentacao;
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML += recuo() + QLatin1Char('<') + grupo + QStringLiteral(">\r\n");
    else
        ArquivoFormatoXML += QLatin1Char('<') + grupo + QLatin1Char('>');
    if (Identar && !fechamento)
        ++Opcoes.NivelIdentacao;
}

void TGerador::wCampo(TOrtaTipoCampo tipo, const QString& idIn, const QString& tagIn, int min, int max,
                      int ocorrencias, const QVariant& valor, const QString& descricao, bool parseTextoXML,
                      const QString& atributo) {
    if (ocorrencias < 0)
        return;
    const QString id = idIn.trimmed(), tag = tagIn.trimmed();
    const TCampoFormatado f =
        FormatarCampo(tipo, min, max, ocorrencias, valor, Opcoes.DecimalChar, Opcoes.SuprimirDecimais, true);
    if (f.conteudoInvalido)
        wAlerta(id, tag, descricao, QStringLiteral("Conteúdo inválido"));
    const QString text = f.texto;
    const bool empty = f.vazio;
    QString alerta;
    if (ocorrencias == 1 && empty && f.min > 0)
        alerta = QStringLiteral("Nenhum valor informado");
    if (!empty && text.size() < f.min && alerta.isEmpty())
        alerta = QStringLiteral("Tamanho menor que o mínimo permitido");
    if (text.size() > f.max)
        alerta = QStringLiteral("Tamanho maior que o máximo permitido");
    if (!alerta.isEmpty() && !alerta.contains(QLatin1String("Nenhum valor informado")) && !empty)
        alerta += QStringLiteral(" [") + valor.toString() + QLatin1Char(']');
    wAlerta(id, tag, descricao, alerta);
    if (Opcoes.SomenteValidar)
        return;
    const QString attr = atributo.trimmed().isEmpty() ? QString() : QLatin1Char(' ') + atributo.trimmed();
    QString saida;
    if (empty && ocorrencias == 1) {
        saida = Opcoes.TagVaziaNoFormatoResumido
                    ? QLatin1Char('<') + tag + attr + QStringLiteral("/>")
                    : QLatin1Char('<') + tag + attr + QStringLiteral("></") + tag + QLatin1Char('>');
    } else if (!empty) {
        const QString conteudo =
            parseTextoXML ? dfeAuxiliar::FiltrarTextoXML(Opcoes.RetirarEspacos, text, Opcoes.RetirarAcentos,
                                                         true, Opcoes.QuebraLinha)
                          : text;
        saida = QLatin1Char('<') + tag + attr + QLatin1Char('>') + conteudo + QStringLiteral("</") + tag +
                QLatin1Char('>');
    } else {
        return;
    }
    if (Opcoes.IdentarXML)
        saida = recuo() + saida + QStringLiteral("\r\n");
    ArquivoFormatoXML += saida;
}

void TGerador::wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio,
                             bool preencheZeros) {
    QString value = OrtaUtil::OnlyNumber(CNPJCPF.trimmed());
    qsizetype len = value.size();
    const int occ = obrigatorio ? 1 : 0;
    if (len >= 1 && len <= 11) {
        if (preencheZeros && len != 11) {
            value = OrtaUtil::PadLeft(value, 11);
            len = 11;
        }
        wCampo(TOrtaTipoCampo::tcStr, ID2, QStringLiteral("CPF"), 0, 11, occ, value);
        if (!dfeAuxiliar::ValidarCPF(value))
            wAlerta(ID2, QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
    } else {
        if (preencheZeros && (obrigatorio || len > 0) && len != 14) {
            value = len > 14 ? value.left(14) : OrtaUtil::PadLeft(value, 14);
            len = 14;
        }
        wCampo(TOrtaTipoCampo::tcStr, ID1, QStringLiteral("CNPJ"), 0, 14, occ, value);
        if (len > 0 && !dfeAuxiliar::ValidarCNPJ(value))
            wAlerta(ID1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), QStringLiteral("Conteúdo inválido"));
    }
    if (len != 0 && len != 11 && len != 14)
        wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                QStringLiteral("Conteúdo inválido"));
}

void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& descricao,
                       const QString& alerta) {
    if (alerta.trimmed().isEmpty())
        return;
    QString formato = Opcoes.FormatoAlerta;
    formato.replace(QLatin1String("%TAGNIVEL%"), TagNivel);
    ListaDeAlertas.append(OrtaXmlBase::TextoAlerta(formato, ID, TAG, descricao, alerta));
}

// ---- TLeitor

bool TLeitor::CarregarArquivo(const QString& caminhoArquivo) {
    QFile f(caminhoArquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&f);
    Arquivo.clear();
    while (!in.atEnd())
        Arquivo += in.readLine() + QStringLiteral("\r\n");
    return true;
}

QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFimIn, int item) {
    Nivel[0] = Arquivo;
    const QString TagFim = TagFimIn.trimmed().isEmpty() ? TagInicio : TagFimIn;
    const bool nivelValido = nivel >= 1 && nivel <= 10;
    const QString texto = nivelValido ? Nivel[nivel - 1] : QString();
    Grupo.clear();
    const QString fecha = QStringLiteral("</") + TagFim + QLatin1Char('>');

    // Earlier items are skipped by position, from the end of the previous item when this one follows it.
    qsizetype de = 0;
    int pulados = 0;
    if (nivelValido) {
        const Cursor& c = m_cursores[nivel];
        if (c.item > 0 && item > c.item && c.tagFim == TagFim && c.fonte.constData() == texto.constData() &&
            c.fonte.size() == texto.size()) {
            de = c.fim;
            pulados = c.item;
        }
    }
    for (; pulados < item - 1; ++pulados) {
        const qsizetype p = texto.indexOf(fecha, de);
        if (p < 0)
            return QString();
        de = p + fecha.size();
    }

    qsizetype fim = texto.indexOf(fecha, de);
    if (fim >= 0) {
        fim += fecha.size();
        if (nivelValido && item >= 1)
            m_cursores[nivel] = Cursor{texto, TagFim, item, fim};
    } else {
        fim = texto.indexOf(QStringLiteral("</") + TagFim + QLatin1Char(':'), de);
        if (fim < 0)
            return QString();
        const qsizetype gt = texto.indexOf(QLatin1Char('>'), fim);
        fim = gt < 0 ? texto.size() : gt + 1;
    }
    const QStringView janela = QStringView(texto).mid(de, fim - de);
    qsizetype inicio = janela.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char('>')));
    if (inicio < 0)
        inicio = janela.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char(' ')));
    if (inicio < 0)
        inicio = janela.indexOf(QString(QLatin1Char('<') + TagInicio + QLatin1Char(':')));
    if (inicio < 0)
        return QString();
    QString grupo = janela.mid(inicio).toString();
    while (grupo.endsWith(QLatin1Char(' ')))
        grupo.chop(1);
    if (nivel >= 0 && nivel <= 10)
        Nivel[nivel] = grupo;
    Grupo = grupo;
    return grupo;
}

namespace {

[[noreturn]] void erroConversao(const QString& conteudo) {
    throw EOrtaException(QStringLiteral("'%1' não é uma data ou hora válida").arg(conteudo));
}

int numero(const QString& s, bool obrigatorio, const QString& conteudo) {
    bool ok = false;
    const int v = s.toInt(&ok);
    if (!ok && obrigatorio)
        erroConversao(conteudo);
    return ok ? v : 0;
}

QDateTime dataHora(const QString& c, int y, int m, int d, int hh = -1, int mm = -1, int ss = -1,
                   bool segundoOpcional = false) {
    const QDate date(numero(c.mid(y, 4), true, c), numero(c.mid(m, 2), true, c),
                     numero(c.mid(d, 2), true, c));
    QTime time(0, 0);
    if (hh >= 0)
        time = QTime(numero(c.mid(hh, 2), true, c), numero(c.mid(mm, 2), true, c),
                     numero(c.mid(ss, 2), !segundoOpcional, c));
    if (!date.isValid() || !time.isValid())
        erroConversao(c);
    return QDateTime(date, time);
}

} // namespace

QVariant TLeitor::rCampo(TOrtaTipoCampo tipo, const QString& TAGin, const QString& TAGparada) {
    const QString nome = TAGin.trimmed().toUpper();
    const QString grupo = Grupo.toUpper();
    const QString abre = QLatin1Char('<') + nome + QLatin1Char('>');
    const QString fecha = QStringLiteral("</") + nome + QLatin1Char('>');
    const qsizetype inicio = grupo.indexOf(abre);
    qsizetype fim;
    if (!TAGparada.isEmpty()) {
        fim = grupo.indexOf(QLatin1Char('<') + TAGparada.toUpper() + QLatin1Char('>'));
        if (fim < 0)
            fim = inicio;
    } else {
        fim = grupo.indexOf(fecha);
    }
    QString conteudo;
    if (fim >= inicio && fim >= 0) {
        qsizetype de;
        if (inicio >= 0) {
            de = inicio + abre.size();
        } else {
            // An element with attributes: the text after the last ">" before its end.
            de = grupo.lastIndexOf(QLatin1Char('>'), fim - 1) + 1;
        }
        const qsizetype ate = grupo.indexOf(fecha, de);
        if (ate >= de)
            conteudo = Grupo.mid(de, ate - de).trimmed();
    }
    const QString& c = conteudo;
    switch (tipo) {
    case TOrtaTipoCampo::tcStr:
        return OrtaUtil::UnescapeXml(c);
    case TOrtaTipoCampo::tcEsp:
        return c;
    case TOrtaTipoCampo::tcInt:
    case TOrtaTipoCampo::tcInt64:
        return c.isEmpty() ? qint64(0) : OrtaUtil::OnlyNumber(c).trimmed().toLongLong();
    case TOrtaTipoCampo::tcDe1:
    case TOrtaTipoCampo::tcDe2:
    case TOrtaTipoCampo::tcDe3:
    case TOrtaTipoCampo::tcDe4:
    case TOrtaTipoCampo::tcDe5:
    case TOrtaTipoCampo::tcDe6:
    case TOrtaTipoCampo::tcDe7:
    case TOrtaTipoCampo::tcDe8:
    case TOrtaTipoCampo::tcDe10:
        return OrtaXmlBase::LerDecimal(c, tipo, TAGin.trimmed());
    case TOrtaTipoCampo::tcDat:
        return c.isEmpty() ? QDateTime() : dataHora(c, 0, 5, 8);
    case TOrtaTipoCampo::tcDatCFe:
        return c.isEmpty() ? QDateTime() : dataHora(c, 0, 4, 6);
    case TOrtaTipoCampo::tcDatVcto:
        return c.isEmpty() ? QDateTime() : dataHora(c, 6, 3, 0);
    case TOrtaTipoCampo::tcDatBol:
        return c.isEmpty() ? QDateTime() : dataHora(c, 4, 2, 0);
    case TOrtaTipoCampo::tcDatHor:
        if (c.isEmpty())
            return QDateTime();
        if (c.contains(QLatin1Char('/'))) {
            const bool separado = c.mid(10, 1) == QLatin1String("T") || c.mid(10, 1) == QLatin1String(" ");
            return separado ? dataHora(c, 6, 3, 0, 11, 14, 17, true) : dataHora(c, 6, 3, 0, 10, 13, 16, true);
        }
        return dataHora(c, 0, 5, 8, 11, 14, 17, true);
    case TOrtaTipoCampo::tcHor:
    case TOrtaTipoCampo::tcHorCFe: {
        if (c.isEmpty())
            return QTime(0, 0);
        const bool cfe = tipo == TOrtaTipoCampo::tcHorCFe;
        const QTime t(numero(c.mid(0, 2), true, c), numero(c.mid(cfe ? 2 : 3, 2), true, c),
                      numero(c.mid(cfe ? 4 : 6, 2), true, c));
        if (!t.isValid())
            erroConversao(c);
        return t;
    }
    case TOrtaTipoCampo::tcDatHorCFe:
        return c.isEmpty() ? QDateTime() : dataHora(c, 0, 4, 6, 8, 10, 12);
    default:
        break;
    }
    throw EOrtaException(QStringLiteral("Tag <%1> com conteúdo inválido. %2").arg(TAGin.trimmed(), c));
}

QString TLeitor::rCampoCNPJCPF(const QString& TAGparada) {
    QString r = rCampo(TOrtaTipoCampo::tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (r.trimmed().isEmpty())
        r = rCampo(TOrtaTipoCampo::tcStr, QStringLiteral("CPF"), TAGparada).toString();
    return r;
}

QString TLeitor::rAtributo(const QString& atributoIn, const QString& tagIn) {
    if (atributoIn.trimmed().isEmpty())
        return QString();
    const QString atributo = atributoIn.trimmed(), tag = tagIn.trimmed();
    QString nome = atributo.endsWith(QLatin1Char('=')) ? atributo : atributo + QLatin1Char('=');
    qsizetype p = Grupo.indexOf(nome);
    if (p < 0) {
        nome = atributo + QLatin1Char(' ');
        p = Grupo.indexOf(nome);
    }
    if (p < 0)
        return QString();
    if (!tag.isEmpty()) {
        const qsizetype t = Grupo.indexOf(tag, p);
        if (t > p) {
            const qsizetype again = Grupo.indexOf(nome, t);
            if (again >= 0)
                p = again;
        }
    }
    const QString resto = Grupo.mid(p + nome.size()).trimmed();
    const qsizetype dq = resto.indexOf(QLatin1Char('"'));
    const qsizetype sq = resto.indexOf(QLatin1Char('\''));
    qsizetype q1 = dq < 0 ? sq : (sq < 0 ? dq : std::min(dq, sq));
    if (q1 < 0)
        return QString();
    const QChar aspa = resto[q1];
    const qsizetype q2 = resto.indexOf(aspa, q1 + 1);
    if (q2 < 0)
        return QString();
    return OrtaUtil::UnescapeXml(resto.mid(q1 + 1, q2 - q1 - 1).trimmed());
}

int TLeitor::PosLast(const QString& subStr, const QString& s) {
    return int(s.lastIndexOf(subStr) + 1);
}

// ---- dfeAuxiliar

namespace dfeAuxiliar {

QString FiltrarTextoXML(bool retirarEspacos, const QString& texto, bool retirarAcentos,
                        bool substituirQuebrasLinha, const QString& quebraLinha) {
    QString s = retirarAcentos ? OrtaXmlBase::FiltrarTextoXML(false, texto, true, false) : texto;
    s = OrtaUtil::EscapeXml(s);
    if (retirarEspacos)
        while (s.contains(QLatin1String("  ")))
            s.replace(QLatin1String("  "), QLatin1String(" "));
    if (substituirQuebrasLinha) {
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (quebraLinha != QLatin1String("\n"))
            s.replace(QLatin1Char('\n'), quebraLinha);
    }
    return s.trimmed();
}

bool GerarDigito(int& digito, const QString& chave) {
    const QString d = OrtaUtil::OnlyNumber(chave);
    if (d.size() < 43) {
        digito = 0;
        return false;
    }
    OrtaDFeUtil::GerarDigito(digito, d.left(43));
    return d.size() == 43;
}

bool ValidarChave(const QString& chave) {
    try {
        return OrtaDFeUtil::ValidarChave(OrtaUtil::OnlyNumber(chave)) &&
               OrtaUtil::OnlyNumber(chave).size() == 44;
    } catch (...) {
        return false;
    }
}

bool ValidarAAMM(const QString& AAMM) {
    return OrtaDFeUtil::ValidarAAMM(AAMM);
}
bool ValidarCodigoUF(int codigo) {
    return OrtaDFeUtil::ValidarCodigoUF(codigo);
}
bool ValidarCNPJ(const QString& numero) {
    return OrtaDFeUtil::ValidarCNPJ(numero);
}
bool ValidarCPF(const QString& numero) {
    return OrtaDFeUtil::ValidarCPF(numero);
}
bool ValidarNumeros(const QString& s) {
    return OrtaUtil::StrIsNumber(s);
}

int RetornarPosEx(const QString& subStr, const QString& s, int offset) {
    return int(s.indexOf(subStr, std::max(0, offset - 1)) + 1);
}

QString ExtrairModeloChaveAcesso(const QString& chave) {
    return chave.mid(20, 2);
}

QString ExtrairCNPJCPFChaveAcesso(const QString& chave) {
    const QString modelo = chave.mid(20, 2);
    static const QStringList comRegra = {QStringLiteral("55"), QStringLiteral("65"), QStringLiteral("57"),
                                         QStringLiteral("58")};
    if (comRegra.contains(modelo))
        return OrtaDFeUtil::ExtrairCNPJCPFChaveAcesso(chave);
    return OrtaUtil::OnlyNumber(chave).mid(6, 14);
}

int ExtrairSerieChaveAcesso(const QString& chave) {
    return OrtaDFeUtil::ExtrairSerieChaveAcesso(OrtaUtil::OnlyNumber(chave));
}

int ExtrairTipoEmissaoChaveAcesso(const QString& chave) {
    return OrtaDFeUtil::ExtrairTipoEmissaoChaveAcesso(OrtaUtil::OnlyNumber(chave));
}

} // namespace dfeAuxiliar

// ---- dfeSignature

namespace dfeSignature {

void TSignature::Clear() {
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

void TSignature::Assign(const TSignature& other) {
    URI = other.URI;
    DigestValue = other.DigestValue;
    SignatureValue = other.SignatureValue;
    X509Certificate = other.X509Certificate;
}

bool TSignature::GerarXML() {
    using namespace OrtaXmlBase;
    TGerador& g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    g.IgnorarTagIdentacao =
        QStringLiteral("|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR/"
                       "|/Transforms|/Reference|");
    auto q = [](const char* s) { return QLatin1String(s); };
    g.wGrupo(QStringLiteral("Signature xmlns=\"%1\"").arg(q(kNsXmlDSig)));
    g.wGrupo(QStringLiteral("SignedInfo"));
    g.wGrupo(QStringLiteral("CanonicalizationMethod Algorithm=\"%1\"/").arg(q(kAlgC14N)));
    g.wGrupo(QStringLiteral("SignatureMethod Algorithm=\"%1\"/").arg(q(kAlgRsaSha1)));
    g.wGrupo(QStringLiteral("Reference URI=\"%1\"").arg(URI));
    g.wGrupo(QStringLiteral("Transforms"));
    g.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(q(kAlgEnveloped)));
    g.wGrupo(QStringLiteral("Transform Algorithm=\"%1\"/").arg(q(kAlgC14N)));
    g.wGrupo(QStringLiteral("/Transforms"));
    g.wGrupo(QStringLiteral("DigestMethod Algorithm=\"%1\"/").arg(q(kAlgSha1)));
    g.wCampo(TOrtaTipoCampo::tcStr, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1,
             DigestValue, QStringLiteral("Digest Value"), false);
    g.wGrupo(QStringLiteral("/Reference"));
    g.wGrupo(QStringLiteral("/SignedInfo"));
    g.wCampo(TOrtaTipoCampo::tcStr, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1,
             SignatureValue, QStringLiteral("Signature Value"), false);
    g.wGrupo(QStringLiteral("KeyInfo"));
    g.wGrupo(QStringLiteral("X509Data"));
    g.wCampo(TOrtaTipoCampo::tcStr, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1,
             X509Certificate, QStringLiteral("X509 Certificate"), false);
    g.wGrupo(QStringLiteral("/X509Data"));
    g.wGrupo(QStringLiteral("/KeyInfo"));
    g.wGrupo(QStringLiteral("/Signature"));
    return g.ListaDeAlertas.isEmpty();
}

} // namespace dfeSignature

} // namespace ortaga::fiscal
