#pragma once

#include "Erro.h"
#include "OrtaSPEDJson.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstring>
#include <optional>

// The frame the tax-file tools share: a file filled from its JSON description, the list of documents read
// and written a portion at a time, and the report of what was written.
namespace ortaga::fiscal::sped::json {

// Input a tool cannot turn into a file (exit 2); the writer's own failures exit 3.
class ErroEntrada : public ortaga::Erro {
public:
    using ortaga::Erro::Erro;
};

// Fields of a description: a text (a number as its integer), an integer, a date (ISO or dd/MM/yyyy).
// Always inlined, so that the length of a field's name is known when it is built.
[[gnu::always_inline]] inline QString texto(const Valor& o, const char* campo) {
    const Valor v = o.value(QLatin1String(campo));
    if (v.isDouble())
        return QString::number(v.numero().toInteger());
    return v.toString();
}

[[gnu::always_inline]] inline int inteiro(const Valor& o, const char* campo) {
    const Valor v = o.value(QLatin1String(campo));
    if (v.isString()) {
        bool ok = false;
        const int n = v.toString().toInt(&ok);
        if (!ok)
            throw ErroEntrada(
                QStringLiteral("Campo %1 deve ser um número inteiro.").arg(QLatin1String(campo)));
        return n;
    }
    return v.numero().toInt();
}

[[gnu::always_inline]] inline QDate data(const Valor& o, const char* campo) {
    const Valor v = o.value(QLatin1String(campo));
    // The usual AAAA-MM-DD straight from its bytes; anything else, or no such day, as QDate reads it.
    QByteArrayView b;
    if (v.textoAscii(b) && b.size() == 10 && b[4] == '-' && b[7] == '-') {
        auto digitos = [&](int de, int n) {
            int r = 0;
            for (int k = de; k < de + n; ++k) {
                if (b[k] < '0' || b[k] > '9')
                    return -1;
                r = r * 10 + (b[k] - '0');
            }
            return r;
        };
        const int ano = digitos(0, 4), mes = digitos(5, 2), dia = digitos(8, 2);
        if (ano > 0 && mes > 0 && dia > 0) {
            const QDate d(ano, mes, dia);
            if (d.isValid())
                return d;
        }
    }
    const QString t = v.toString();
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ErroEntrada(QStringLiteral("Campo %1: data \"%2\" inválida (use AAAA-MM-DD ou DD/MM/AAAA).")
                              .arg(QLatin1String(campo), t));
    return d;
}

// The participants (0150) and units (0190) of block 0, the same fields in both tax files.
template <class Registros> void preencheParticipantesEUnidades(Registros* b, const Valor& e) {
    for (const Valor p : e.value(QLatin1String("participantes"))) {
        auto* r150 = b->Registro0150New();
        r150->COD_PART = texto(p, "COD_PART");
        r150->NOME = texto(p, "NOME");
        r150->COD_PAIS =
            p.contains(QLatin1String("COD_PAIS")) ? texto(p, "COD_PAIS") : QStringLiteral("1058");
        r150->CNPJ = texto(p, "CNPJ");
        r150->CPF = texto(p, "CPF");
        r150->IE = texto(p, "IE");
        r150->COD_MUN = inteiro(p, "COD_MUN");
        r150->SUFRAMA = texto(p, "SUFRAMA");
        r150->ENDERECO = texto(p, "ENDERECO");
        r150->NUM = texto(p, "NUM");
        r150->COMPL = texto(p, "COMPL");
        r150->BAIRRO = texto(p, "BAIRRO");
    }
    for (const Valor u : e.value(QLatin1String("unidades"))) {
        auto* r190 = b->Registro0190New();
        r190->UNID = texto(u, "UNID");
        r190->DESCR = texto(u, "DESCR");
    }
}

// Fills and writes `gerador`'s file from `bytes`: the top-level object through `preencheRaiz` (false: no
// documents are read), then each element of "documentos" through `documentos` (split between helper
// threads and this one as leEmPartes does), block C written every 100 documents while their registers are
// still in the cache (the same file as filling everything first). Input the light reader refuses goes to
// `refaz` with the compact text QJsonDocument wrote of it (`doQt`: this text is that already). Nothing when
// the file was written (the caller reports it), else the exit code: 2 input, 3 writer, or `refaz`'s.
template <class Gerador, class PreencheRaiz, class Refaz>
std::optional<int> geraEmLotesPreparando(Gerador& gerador, QByteArrayView bytes, const QString& saida,
                                         const Entrada* entrada, bool doQt, QTextStream& err, int& avisos,
                                         PreencheRaiz preencheRaiz, const Preparo& documentos, Refaz refaz) {
    constexpr int kDocumentosPorLote = 100;
    auto peloQt = [&]() {
        QByteArray compacto;
        QString erro;
        if (doQt || !compactoDoQt(bytes, compacto, erro)) {
            err << "Erro: " << (erro.isEmpty() ? QStringLiteral("JSON inválido.") : erro) << "\n";
            return 2;
        }
        return refaz(compacto);
    };

    gerador.SetArquivo(saida);
    if (!saida.contains(u'/'))
        gerador.SetPath(QDir::currentPath());
    gerador.SetOnError([&err, &avisos](const QString& m) {
        err << "Aviso: " << m << "\n";
        ++avisos;
    });
    try {
        int noLote = 0;
        Preparo preparo = documentos;
        preparo.entrega = [&](std::size_t vaga, const Valor& documento, qsizetype fim) {
            documentos.entrega(vaga, documento, fim);
            if (++noLote == kDocumentosPorLote) {
                noLote = 0;
                gerador.IniciaGeracao();
                gerador.WriteBloco_C(false);
                if (entrada)
                    entrada->descarta(fim);
            }
        };
        const bool lido = leEmPartes(
            bytes, "documentos", doQt,
            [&](const Valor& raiz) {
                if (entrada)
                    entrada->descarta(bytes.size());
                return preencheRaiz(raiz);
            },
            preparo,
            [&](qsizetype ate) {
                if (entrada)
                    entrada->descarta(ate);
            });
        if (!lido) {
            gerador.CancelaGeracao();
            return peloQt();
        }
        gerador.SaveFileTXT();
    } catch (const ErroEntrada& e) {
        gerador.CancelaGeracao();
        err << "Erro: " << e.mensagem() << "\n";
        return 2;
    } catch (const ortaga::Erro& e) {
        gerador.CancelaGeracao();
        err << "Erro: " << e.mensagem() << "\n";
        return 3;
    }
    return std::nullopt;
}

// The same with each document filled on the caller's thread by `preencheDocumento`.
template <class Gerador, class PreencheRaiz, class PreencheDocumento, class Refaz>
std::optional<int> geraEmLotes(Gerador& gerador, QByteArrayView bytes, const QString& saida,
                               const Entrada* entrada, bool doQt, QTextStream& err, int& avisos,
                               PreencheRaiz preencheRaiz, PreencheDocumento preencheDocumento, Refaz refaz) {
    Preparo documentos;
    documentos.entrega = [&](std::size_t, const Valor& documento, qsizetype) {
        preencheDocumento(documento);
    };
    return geraEmLotesPreparando(gerador, bytes, saida, entrada, doQt, err, avisos, preencheRaiz, documentos,
                                 refaz);
}

// "Arquivo gerado: ..." with the file's lines, counted a piece at a time (the file may be large).
inline void relataGerado(const QString& nome, int avisos) {
    QFile gerado(nome);
    qint64 linhas = 0;
    if (gerado.open(QIODevice::ReadOnly)) {
        QByteArray bloco(1 << 20, Qt::Uninitialized);
        char anterior = 0;
        for (qint64 lidos; (lidos = gerado.read(bloco.data(), bloco.size())) > 0;) {
            // Each line ends in CR LF: a LF after a CR, also across two pieces.
            const char* q = bloco.constData();
            const char* const fim = q + lidos;
            for (const char* lf; (lf = static_cast<const char*>(std::memchr(q, '\n', fim - q))); q = lf + 1)
                linhas += (lf > bloco.constData() ? lf[-1] : anterior) == '\r';
            anterior = fim[-1];
        }
    }
    QTextStream(stdout) << "Arquivo gerado: " << nome << " (" << linhas << " linhas, " << avisos
                        << " avisos)\n";
}

} // namespace ortaga::fiscal::sped::json
