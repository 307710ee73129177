#pragma once

// Reading a fiscal document described in JSON into its model, field by field: the tools' JSON inputs share
// it. Keys are the model's field names; codes are text ("tpAmb": "2"), money and quantities decimal text
// ("1234.56"), dates "2024-05-10" or "2024-05-10T14:30:00". An unknown key, a value of the wrong kind, an
// unknown code or a number out of range is refused with a message naming the field.

#include "Currency.h"
#include "DFeDataHora.h"
#include "Erro.h"
#include "OrtaException.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <optional>

namespace ortaga::fiscal::json {

// Bad input: the message, in Portuguese, names the field.
class ErroEntrada : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

// The largest JSON input the tools read: far above any real document, far below the memory at hand.
inline constexpr qint64 kTamanhoMaximo = 32 * 1024 * 1024;

inline QString grandeDemais() {
    return QStringLiteral("JSON grande demais (mais de %1 MB)").arg(kTamanhoMaximo >> 20);
}

// The bytes of a JSON file, at most kTamanhoMaximo; raises ErroEntrada.
inline QByteArray lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroEntrada(QStringLiteral("Não foi possível ler o arquivo: %1").arg(f.errorString()));
    // One byte past the limit tells a file too big; a device or a growing file has no trustworthy size.
    QByteArray texto = f.read(kTamanhoMaximo + 1);
    if (texto.size() > kTamanhoMaximo)
        throw ErroEntrada(grandeDemais());
    return texto;
}

// The root object of `json`; `documento` names what it describes ("da NF-e", "do MDF-e") in the messages.
inline QJsonObject objetoRaiz(const QByteArray& json, const QString& documento) {
    if (json.size() > kTamanhoMaximo)
        throw ErroEntrada(grandeDemais());
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError) {
        QString motivo;
        switch (erro.error) {
        case QJsonParseError::DeepNesting:
            motivo = QStringLiteral("objetos e listas aninhados além do limite");
            break;
        case QJsonParseError::DocumentTooLarge:
            motivo = QStringLiteral("documento grande demais");
            break;
        case QJsonParseError::IllegalNumber:
            motivo = QStringLiteral("número inválido");
            break;
        case QJsonParseError::IllegalUTF8String:
            motivo = QStringLiteral("texto que não é UTF-8");
            break;
        case QJsonParseError::UnterminatedString:
        case QJsonParseError::UnterminatedObject:
        case QJsonParseError::UnterminatedArray:
            motivo = QStringLiteral("texto, objeto ou lista sem fim");
            break;
        default:
            motivo = QStringLiteral("sintaxe inválida");
        }
        throw ErroEntrada(QStringLiteral("JSON inválido na posição %1: %2").arg(erro.offset).arg(motivo));
    }
    if (!doc.isObject())
        throw ErroEntrada(QStringLiteral("O JSON deve ser um objeto com os grupos %1.").arg(documento));
    return doc.object();
}

// One JSON object read field by field; `fim` refuses the keys nobody read.
class Leitor {
public:
    Leitor(const QJsonObject& objeto, const QString& caminho) : m_objeto(objeto), m_caminho(caminho) {}

    void fim() const {
        for (auto it = m_objeto.begin(); it != m_objeto.end(); ++it)
            if (!m_lidas.contains(it.key()))
                throw ErroEntrada(QStringLiteral("%1: campo desconhecido").arg(caminho(it.key())));
    }

    void texto(const char* nome, QString& destino) {
        if (const auto v = valor(nome)) {
            if (!v->isString())
                erro(nome, QStringLiteral("deve ser um texto"));
            destino = v->toString();
        }
    }

    void inteiro(const char* nome, int& destino) {
        const auto v = valor(nome);
        if (!v)
            return;
        bool ok = false;
        if (v->isDouble()) {
            const double d = v->toDouble();
            ok = d == std::floor(d) && std::abs(d) <= 2147483647.0;
            if (ok)
                destino = int(d);
        } else if (v->isString()) {
            const int i = v->toString().trimmed().toInt(&ok);
            if (ok)
                destino = i;
        }
        if (!ok)
            erro(nome, QStringLiteral("deve ser um número inteiro"));
    }

    // Money and quantities as exact decimal text (Currency or a Decimal of the model).
    template <typename D> void decimal(const char* nome, D& destino) {
        const auto v = valor(nome);
        if (!v)
            return;
        std::optional<D> c;
        if (v->isString())
            c = D::parse(v->toString());
        if (!c)
            erro(nome, QStringLiteral("deve ser um valor decimal em texto, como \"1234.56\""));
        destino = *c;
    }

    void numero(const char* nome, double& destino) {
        if (const auto v = valor(nome)) {
            if (!v->isDouble())
                erro(nome, QStringLiteral("deve ser um número"));
            destino = v->toDouble();
        }
    }

    void logico(const char* nome, bool& destino) {
        if (const auto v = valor(nome)) {
            if (!v->isBool())
                erro(nome, QStringLiteral("deve ser true ou false"));
            destino = v->toBool();
        }
    }

    // "2024-05-10" (a date-time text gives its date).
    void data(const char* nome, QDate& destino) {
        lerData(nome, destino, &DataHoraDFe::LerData, "AAAA-MM-DD");
    }

    // "2024-05-10" or "2024-05-10T14:30:00" (local time), or with a zone designator ("…-04:00"), kept.
    void dataHora(const char* nome, QDateTime& destino) {
        lerData(nome, destino, &DataHoraDFe::Ler, "AAAA-MM-DD ou AAAA-MM-DDThh:mm:ss");
    }

    // A layout code, read strictly by `ler`, which raises on an unknown code.
    template <typename E, typename Ler> void codigo(const char* nome, E& destino, Ler ler) {
        if (const auto v = valor(nome)) {
            if (!v->isString())
                erro(nome, QStringLiteral("deve ser o código em texto"));
            try {
                destino = ler(v->toString());
            } catch (const EOrtaException&) {
                erro(nome, QStringLiteral("código \"%1\" inválido").arg(v->toString()));
            }
        }
    }
    // The same through a table lookup that tells by `ok` whether the code is listed.
    template <typename E> void codigo(const char* nome, E& destino, E (*ler)(bool&, const QString&)) {
        codigo(nome, destino, [ler](const QString& s) {
            bool ok = false;
            const E e = ler(ok, s);
            if (!ok)
                throw EOrtaException(QString());
            return e;
        });
    }

    template <typename Ler> void grupo(const char* nome, Ler ler) {
        if (const auto v = valor(nome)) {
            if (!v->isObject())
                erro(nome, QStringLiteral("deve ser um objeto"));
            Leitor sub(v->toObject(), caminho(QString::fromLatin1(nome)));
            ler(sub);
            sub.fim();
        }
    }

    template <typename Lista, typename Ler> void lista(const char* nome, Lista& destino, Ler ler) {
        const auto v = valor(nome);
        if (!v)
            return;
        if (!v->isArray())
            erro(nome, QStringLiteral("deve ser uma lista"));
        const QJsonArray itens = v->toArray();
        for (qsizetype i = 0; i < itens.size(); ++i) {
            const QString onde = caminho(QString::fromLatin1(nome)) + QStringLiteral("[%1]").arg(i);
            if (!itens[i].isObject())
                throw ErroEntrada(QStringLiteral("%1: deve ser um objeto").arg(onde));
            Leitor sub(itens[i].toObject(), onde);
            ler(sub, destino.New());
            sub.fim();
        }
    }

    [[noreturn]] void erro(const char* nome, const QString& motivo) const {
        throw ErroEntrada(QStringLiteral("%1: %2").arg(caminho(QString::fromLatin1(nome)), motivo));
    }

private:
    // A date text of the forms above through `ler`; any other text is an error naming the field.
    template <typename T>
    void lerData(const char* nome, T& destino, T (*ler)(const QString&), const char* uso) {
        QString t;
        texto(nome, t);
        if (t.isEmpty())
            return;
        static const QRegularExpression forma(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})?)?$"));
        T lido;
        if (forma.match(t).hasMatch()) {
            try {
                lido = ler(t);
            } catch (const EOrtaException&) {
            }
        }
        if (!lido.isValid())
            erro(nome, QStringLiteral("data \"%1\" inválida (use %2)").arg(t, QLatin1String(uso)));
        destino = lido;
    }

    std::optional<QJsonValue> valor(const char* nome) {
        const QString chave = QString::fromLatin1(nome);
        m_lidas.insert(chave);
        if (!m_objeto.contains(chave) || m_objeto.value(chave).isNull())
            return std::nullopt;
        return m_objeto.value(chave);
    }

    QString caminho(const QString& chave) const {
        return m_caminho.isEmpty() ? chave : m_caminho + QLatin1Char('.') + chave;
    }

    QJsonObject m_objeto;
    QString m_caminho;
    QSet<QString> m_lidas;
};

} // namespace ortaga::fiscal::json
