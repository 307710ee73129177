/*
 * Looks up and records screen texts in TRADUTOR, one row per screen, widget and language. A caller
 * asks whether the company translates, takes the language code, and then either fetches a screen's
 * translations in one go or records a widget's text. Reading and recording cut names to the same
 * width, and this keeps their keys matching.
 */
#include "Traducoes.h"

#include "Leitura.h"
#include "Numerador.h"

namespace ortaga {

Traducoes::Traducoes(Conexao& conexao) : m_conexao(conexao) {}

bool Traducoes::multiIdioma(int empresa) {
    try {
        // Asked by every window as it opens: read without a transaction of its own.
        Leitura c(m_conexao, QStringLiteral("SELECT MULTI_IDIOMA FROM EMPRESA WHERE CODIGO = :C"));
        c.bind(QStringLiteral(":C"), empresa).executar();
        // A company without a row counts as not translating, just like any value other than "S".
        return c.proximo() && c.valor(0).toString() == QLatin1String("S");
    } catch (const Erro&) {
        return false; // no company table yet: nothing to translate
    }
}

int Traducoes::idiomaAtual() {
    // The description decides, not the code: with 3 = "Spanish" and 7 = "English" the result is 7.
    Consulta c(m_conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM IDIOMAS ORDER BY DESCRICAO"));
    c.executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))) : 0;
}

QHash<QString, QString> Traducoes::textos(const QString& tela, int idioma) {
    Consulta t(m_conexao,
               QStringLiteral("SELECT OBJETO, TEXTO_TRADUZIDO FROM TRADUTOR WHERE TELA = :TELA AND "
                              "CODIGO_IDIOMA = :CODIGO"));
    // Cut as cadastrar() stores it: a screen name of 60 characters finds its row by the first 50.
    t.bind(QStringLiteral(":TELA"), tela.left(TamanhoNome))
        .bind(QStringLiteral(":CODIGO"), idioma)
        .executar();
    QHash<QString, QString> traducao;
    while (t.proximo()) {
        const QString texto = t.texto(QStringLiteral("TEXTO_TRADUZIDO"));
        // Untranslated rows are left out, so a widget missing from the result has no translation
        // yet, and no blank text can replace a caption.
        if (!texto.trimmed().isEmpty())
            traducao.insert(t.texto(QStringLiteral("OBJETO")), texto);
    }
    return traducao;
}

void Traducoes::cadastrar(const QString& tela, const QString& objeto, const QString& valor, int idioma) {
    if (valor.trimmed().isEmpty())
        return;
    // Names are kept cut to their columns, so they are looked up cut too (else a long name is added again at
    // every recording).
    const QString nomeTela = tela.left(TamanhoNome);
    const QString nome = objeto.left(TamanhoNome);
    Consulta existe(m_conexao, QStringLiteral("SELECT COUNT(*) FROM TRADUTOR WHERE TELA = :TELA AND "
                                              "CODIGO_IDIOMA = :I AND OBJETO = :O"));
    existe.bind(QStringLiteral(":TELA"), nomeTela)
        .bind(QStringLiteral(":I"), idioma)
        .bind(QStringLiteral(":O"), nome)
        .executar();
    if (existe.proximo() && existe.valor(0).toInt() > 0)
        return;
    // The key is taken only after the lookup, so a text already recorded uses up no number.
    const qint64 codigo = proximaChave(m_conexao, QStringLiteral("TRADUTOR"), QStringLiteral("CODIGO"));
    m_conexao.executar(
        QStringLiteral("INSERT INTO TRADUTOR (CODIGO, CODIGO_IDIOMA, TELA, OBJETO, TEXTO_PT_BR, "
                       "TEXTO_TRADUZIDO) VALUES (:C, :I, :T, :O, :P, '')"),
        {{QStringLiteral(":C"), codigo},
         {QStringLiteral(":I"), idioma},
         {QStringLiteral(":T"), nomeTela},
         {QStringLiteral(":O"), nome},
         {QStringLiteral(":P"), valor.left(TamanhoNome)}});
    m_conexao.commit();
}

} // namespace ortaga
