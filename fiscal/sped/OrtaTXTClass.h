#pragma once

#include "Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace ortaga::sped::internal {
struct Decimal;
}

// Handler of content warnings: gets the message, never stops the writing.
using TErrorEvent = std::function<void(const QString& MsnError)>;

// Exception family of the tax-file writers; the message is Portuguese text for the user.
class EOrtaException : public std::runtime_error {
public:
    explicit EOrtaException(const QString& msg) : std::runtime_error(msg.toStdString()), m_msg(msg) {}
    const QString& Message() const { return m_msg; }

private:
    QString m_msg;
};

class EOrtaTXTClassErro : public EOrtaException {
public:
    using EOrtaException::EOrtaException;
};

// Line-buffered writer of delimited tax text files ("|REG|field|...|" lines, CR LF, Windows-1252).
// Formatters turn one value into one field text that starts with the delimiter; `Add` stores a line;
// `WriteBuffer` appends the stored lines to `NomeArquivo`.
//
// Numbers use the process-wide number settings (QLocale's default: decimal and group separator) on the
// mask path; fixed-decimal quantities always use a comma.
class TOrtaTXTClass {
public:
    TOrtaTXTClass() = default;
    virtual ~TOrtaTXTClass() = default;
    TOrtaTXTClass(const TOrtaTXTClass&) = delete;
    TOrtaTXTClass& operator=(const TOrtaTXTClass&) = delete;

    // Text field: delimiter removed, trimmed when TrimString, cut to Size or left-filled with Caracter.
    QString LFill(const QString& Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0') const;
    QString LFill(const char* Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0') const {
        return LFill(QString::fromUtf8(Value), Size, Nulo, Caracter);
    }
    // Numeric field: mask path (Mascara, else CurMascara, unless empty or "#") or digits path.
    QString LFill(const Currency& Value, int Size, int Decimal, bool Nulo = false, QChar Caracter = u'0',
                  const QString& Mascara = QString()) const;
    QString LFill(double Value, int Size, int Decimal, bool Nulo = false, QChar Caracter = u'0',
                  const QString& Mascara = QString()) const;
    // Integer field: decimal digits through the text formatter.
    QString LFill(qint64 Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0') const;
    QString LFill(int Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0') const {
        return LFill(static_cast<qint64>(Value), Size, Nulo, Caracter);
    }
    // Date field: "dd", "mm", "yyyy" (and "yy") in Mask; an invalid date is "no date".
    QString LFill(const QDate& Value, const QString& Mask = QStringLiteral("ddmmyyyy"),
                  bool Nulo = true) const;
    // Text right-filled with Caracter up to Size; "?" as Caracter also turns blanks into "?".
    QString RFill(const QString& Value, int Size = 0, QChar Caracter = u' ') const;
    // Fixed decimals with a comma whatever the process settings, halves away from zero.
    QString DFill(double Value, int Decimal, bool Nulo = false) const;
    QString DFill(const Currency& Value, int Decimal, bool Nulo = false) const;
    // Optional numbers (QVariant: invalid or null means "not given"; numeric types and Currency accepted).
    QString VDFill(const QVariant& Value, int Decimal) const;
    QString VLFill(const QVariant& Value, int Size = 0, int Decimal = 2, QChar Caracter = u'0',
                   const QString& Mascara = QString()) const;

    // Stores a line (closing delimiter appended when AddDelimiter); -1 when the line is empty.
    int Add(const QString& AString, bool AddDelimiter = true);
    void Check(bool Condicao, const QString& Msg);
    void Check(bool Condicao, const QString& Msg, const QStringList& Fmt);
    // Same as above; the values are only put together when the check fails.
    void Check(bool Condicao, const QString& Msg, std::initializer_list<QString> Fmt);
    void AssignError(const QString& MsnError);

    void WriteBuffer();
    void SaveToFile() { WriteBuffer(); }
    void LoadFromFile();
    void Reset();

    int LinhasBuffer() const { return FLinhasBuffer; }
    void SetLinhasBuffer(int AValue);
    const QString& NomeArquivo() const { return FNomeArquivo; }
    void SetNomeArquivo(const QString& AValue) { FNomeArquivo = AValue; }
    const TErrorEvent& OnError() const { return FOnError; }
    void SetOnError(TErrorEvent handler) { FOnError = std::move(handler); }
    const QString& Delimitador() const { return FDelimitador; }
    void SetDelimitador(const QString& value) { FDelimitador = value; }
    bool TrimString() const { return FTrimString; }
    void SetTrimString(bool value) { FTrimString = value; }
    const QString& CurMascara() const { return FCurMascara; }
    void SetCurMascara(const QString& value) { FCurMascara = value; }
    bool ReplaceDelimitador() const { return FReplaceDelimitador; }
    void SetReplaceDelimitador(bool Value) { FReplaceDelimitador = Value; }
    QStringList& Conteudo() { return FConteudo; }
    const QStringList& Conteudo() const { return FConteudo; }

    // "%s" placeholders of Msg replaced in order by Fmt.
    static QString FormatMsg(const QString& Msg, const QStringList& Fmt);
    static QString FormatMsg(const QString& Msg, std::initializer_list<QString> Fmt) {
        return FormatMsg(Msg, QStringList(Fmt));
    }

protected:
    QString Limpa(const QString& value) const;
    QString LFillNumero(const ortaga::sped::internal::Decimal& Value, int Size, int Decimal, bool Nulo,
                        QChar Caracter, const QString& Mascara) const;

private:
    int FLinhasBuffer = 0;
    QString FNomeArquivo;
    TErrorEvent FOnError;
    QString FDelimitador;
    bool FTrimString = false;
    QString FCurMascara;
    bool FReplaceDelimitador = false;
    QStringList FConteudo;
};

namespace ortaga::sped {
// Windows-1252 bytes of `text`; letters it lacks lose their accent ("ő" -> "o"), anything else becomes "?".
QByteArray toWindows1252(const QString& text);
QString fromWindows1252(const QByteArray& bytes);
} // namespace ortaga::sped
