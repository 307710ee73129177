#include "OrtaTXTClass.h"

#include "OrtaNumero.h"

#include <QFile>
#include <QLocale>

using ortaga::sped::internal::Decimal;

namespace {

QString stripped(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return b == 0 && e == s.size() ? s : s.mid(b, e - b);
}

bool temQuebra(const QString& s) {
    for (QChar c : s)
        if (c == u'\r' || c == u'\n')
            return true;
    return false;
}

// Characters 0x80-0x9F of Windows-1252 (0 where the code page has no character).
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int cp1252Byte(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

namespace ortaga::sped {

QByteArray toWindows1252(const QString& text) {
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized);
    char* p = out.data();
    const QChar* u = text.constData();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = u[i].unicode();
        int b = cp1252Byte(c);
        if (b < 0) {
            // Not in the code page: try the letter without its accent.
            const QString base = QString(u[i]).normalized(QString::NormalizationForm_D);
            b = base.isEmpty() ? -1 : cp1252Byte(base.at(0).unicode());
            if (b < 0)
                b = '?';
            if (u[i].isHighSurrogate() && i + 1 < n)
                ++i;
        }
        p[k++] = static_cast<char>(b);
    }
    out.truncate(k);
    return out;
}

QString fromWindows1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0 && kCp1252High[b - 0x80] != 0)
            out += QChar(kCp1252High[b - 0x80]);
        else
            out += QChar(b);
    }
    return out;
}

} // namespace ortaga::sped

QString TOrtaTXTClass::Limpa(const QString& value) const {
    QString s = value;
    // A delimiter or a line break inside a value would split the line: never let them through.
    if (!FDelimitador.isEmpty() && s.contains(FDelimitador))
        s.remove(FDelimitador);
    if (temQuebra(s)) {
        s.replace(u'\r', u' ');
        s.replace(u'\n', u' ');
    }
    if (FTrimString)
        s = stripped(s);
    return s;
}

QString TOrtaTXTClass::LFill(const QString& Value, int Size, bool Nulo, QChar Caracter) const {
    if (Nulo && Value.isEmpty())
        return FDelimitador;
    QString s = Limpa(Value);
    if (Size > 0 && s.size() > Size)
        s.truncate(Size);
    else if (Size > s.size())
        s.prepend(QString(Size - s.size(), Caracter));
    return FDelimitador + s;
}

QString TOrtaTXTClass::RFill(const QString& Value, int Size, QChar Caracter) const {
    QString s = Limpa(Value);
    if (Size > 0 && s.size() > Size)
        s.truncate(Size);
    else if (Size > s.size())
        s.append(QString(Size - s.size(), Caracter));
    if (Caracter == u'?')
        s.replace(u' ', u'?');
    return FDelimitador + s;
}

QString TOrtaTXTClass::LFill(qint64 Value, int Size, bool Nulo, QChar Caracter) const {
    if (Nulo && Value == 0)
        return FDelimitador;
    return LFill(QString::number(Value), Size, false, Caracter);
}

QString TOrtaTXTClass::LFillNumero(const Decimal& Value, int Size, int Decimal, bool Nulo, QChar Caracter,
                                   const QString& Mascara) const {
    const QString mask = Mascara.isEmpty() ? FCurMascara : Mascara;
    if (Nulo && Value.isZero())
        return FDelimitador;
    if (!mask.isEmpty() && mask != QLatin1String("#")) {
        // The value keeps every decimal the mask asks for (no cut to four places first).
        const QLocale loc;
        return FDelimitador + ortaga::sped::internal::formatMask(Value, mask, loc.decimalPoint().at(0),
                                                                 loc.groupSeparator().at(0));
    }
    QString digits = ortaga::sped::internal::formatFixed(Value, Decimal, u',');
    if (Decimal > 0)
        digits.remove(u',');
    if (Nulo)
        return LFill(digits.toLongLong(), Size, true, Caracter);
    return LFill(digits, Size, false, Caracter);
}

QString TOrtaTXTClass::LFill(const Currency& Value, int Size, int Decimal, bool Nulo, QChar Caracter,
                             const QString& Mascara) const {
    return LFillNumero(Decimal::fromCurrency(Value), Size, Decimal, Nulo, Caracter, Mascara);
}

QString TOrtaTXTClass::LFill(double Value, int Size, int Decimal, bool Nulo, QChar Caracter,
                             const QString& Mascara) const {
    return LFillNumero(Decimal::fromDouble(Value), Size, Decimal, Nulo, Caracter, Mascara);
}

QString TOrtaTXTClass::LFill(const QDate& Value, const QString& Mask, bool Nulo) const {
    if (!Value.isValid())
        return FDelimitador;
    (void)Nulo;
    QString out;
    for (int i = 0; i < Mask.size();) {
        const QStringView rest = QStringView(Mask).mid(i);
        if (rest.startsWith(u"yyyy", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(Value.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (rest.startsWith(u"yy", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(Value.year() % 100, 2, 10, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(u"dd", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(Value.day(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else if (rest.startsWith(u"mm", Qt::CaseInsensitive)) {
            out += QStringLiteral("%1").arg(Value.month(), 2, 10, QLatin1Char('0'));
            i += 2;
        } else {
            out += Mask.at(i);
            ++i;
        }
    }
    return FDelimitador + out;
}

QString TOrtaTXTClass::DFill(double Value, int Decimal, bool Nulo) const {
    if (Nulo && Value == 0)
        return FDelimitador;
    return FDelimitador + ortaga::sped::internal::formatFixed(Decimal::fromDouble(Value), Decimal, u',');
}

QString TOrtaTXTClass::DFill(const Currency& Value, int Decimal, bool Nulo) const {
    if (Nulo && Value.isZero())
        return FDelimitador;
    return FDelimitador + ortaga::sped::internal::formatFixed(Decimal::fromCurrency(Value), Decimal, u',');
}

namespace {

// Numeric content of an optional number; nullopt for "not given"; throws for a non-numeric value.
std::optional<Decimal> numeroOpcional(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.metaType() == QMetaType::fromType<Currency>())
        return Decimal::fromCurrency(v.value<Currency>());
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return Decimal::fromInt(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return Decimal::fromInt(static_cast<qint64>(v.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::fromDouble(v.toDouble());
    default:
        throw EOrtaTXTClassErro(QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    }
}

} // namespace

QString TOrtaTXTClass::VDFill(const QVariant& Value, int Decimal) const {
    const auto n = numeroOpcional(Value);
    if (!n)
        return FDelimitador;
    return FDelimitador + ortaga::sped::internal::formatFixed(*n, Decimal, u',');
}

QString TOrtaTXTClass::VLFill(const QVariant& Value, int Size, int Decimal, QChar Caracter,
                              const QString& Mascara) const {
    const auto n = numeroOpcional(Value);
    if (!n)
        return FDelimitador;
    return LFillNumero(*n, Size, Decimal, false, Caracter, Mascara);
}

int TOrtaTXTClass::Add(const QString& AString, bool AddDelimiter) {
    QString line = FTrimString ? stripped(AString) : AString;
    if (line.isEmpty())
        return -1;
    if (AddDelimiter)
        line += FDelimitador;
    FConteudo.append(line);
    const int index = FConteudo.size() - 1;
    if (FLinhasBuffer > 0 && FConteudo.size() >= FLinhasBuffer)
        WriteBuffer();
    return index;
}

QString TOrtaTXTClass::FormatMsg(const QString& Msg, const QStringList& Fmt) {
    QString out;
    int k = 0;
    for (int i = 0; i < Msg.size(); ++i) {
        if (Msg.at(i) == u'%' && i + 1 < Msg.size() && Msg.at(i + 1) == u's') {
            out += k < Fmt.size() ? Fmt.at(k) : QString();
            ++k;
            ++i;
        } else {
            out += Msg.at(i);
        }
    }
    return out;
}

void TOrtaTXTClass::Check(bool Condicao, const QString& Msg) {
    if (!Condicao)
        AssignError(Msg);
}

void TOrtaTXTClass::Check(bool Condicao, const QString& Msg, const QStringList& Fmt) {
    if (!Condicao)
        AssignError(FormatMsg(Msg, Fmt));
}

void TOrtaTXTClass::Check(bool Condicao, const QString& Msg, std::initializer_list<QString> Fmt) {
    if (!Condicao)
        AssignError(FormatMsg(Msg, Fmt));
}

void TOrtaTXTClass::AssignError(const QString& MsnError) {
    if (FOnError)
        FOnError(MsnError);
}

void TOrtaTXTClass::WriteBuffer() {
    if (FNomeArquivo.isEmpty())
        throw EOrtaTXTClassErro(QStringLiteral("\"NomeArquivo\" não especificado"));
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString& l : std::as_const(FConteudo))
        size += l.size() + 2;
    bytes.reserve(size);
    for (const QString& l : std::as_const(FConteudo)) {
        bytes += ortaga::sped::toWindows1252(l);
        bytes += "\r\n";
    }
    QFile f(FNomeArquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EOrtaTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                    .arg(FNomeArquivo, f.errorString()));
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw EOrtaTXTClassErro(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                    .arg(FNomeArquivo, f.errorString()));
    f.close();
    if (FLinhasBuffer > 0)
        FConteudo.clear();
}

void TOrtaTXTClass::LoadFromFile() {
    if (FNomeArquivo.isEmpty())
        throw EOrtaTXTClassErro(QStringLiteral("\"Nome do Arquivo\" não especificado"));
    QFile f(FNomeArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EOrtaTXTClassErro(
            QStringLiteral("Não foi possível ler o arquivo \"%1\": %2").arg(FNomeArquivo, f.errorString()));
    QString text = ortaga::sped::fromWindows1252(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    FConteudo = lines;
}

void TOrtaTXTClass::Reset() {
    FConteudo.clear();
    if (!FNomeArquivo.isEmpty() && QFile::exists(FNomeArquivo))
        QFile::remove(FNomeArquivo);
}

void TOrtaTXTClass::SetLinhasBuffer(int AValue) {
    FLinhasBuffer = AValue < 0 ? 0 : AValue;
}
