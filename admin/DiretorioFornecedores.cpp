#include "DiretorioFornecedores.h"

#include <QUrlQuery>

namespace ortaga::admin {

QString numeroWhatsapp(const QString& fone) {
    QString digitos;
    for (const QChar c : fone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    return digitos.isEmpty() ? QString() : QStringLiteral("55") + digitos;
}

QUrl urlWhatsapp(const QString& fone) {
    QUrl url(QStringLiteral("https://api.whatsapp.com/send"));
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("phone"), numeroWhatsapp(fone));
    url.setQuery(q);
    return url;
}

QList<FornecedorDiretorio> DiretorioFornecedores::listar(const FiltroDiretorio& f) {
    static const char* const colunas[] = {"CODIGO", "NOME", "CIDADE", "FONE", "EMAIL", "SITE", "CONTATO"};
    const int coluna = std::clamp(f.coluna, 0, 6);
    QString sql =
        QStringLiteral("SELECT CODIGO, NOME, CIDADE, UF, FONE, EMAIL, SITE, CONTATO FROM FORNECEDOR WHERE "
                       "CODIGO > 0");
    Parametros p;
    const QString t = f.texto.trimmed();
    if (!t.isEmpty()) {
        if (coluna == 0) {
            bool ok = false;
            const int codigo = t.toInt(&ok);
            if (!ok)
                return {};
            sql += QStringLiteral(" AND CODIGO = :T");
            p.emplace_back(QStringLiteral(":T"), codigo);
        } else {
            sql += QStringLiteral(" AND %1 LIKE :T").arg(QLatin1String(colunas[coluna]));
            const QString prefixo = coluna == 1 && f.porParte ? QStringLiteral("%") : QString();
            p.emplace_back(QStringLiteral(":T"), prefixo + t + QLatin1Char('%'));
        }
    }
    if (!f.uf.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UF = :UF");
        p.emplace_back(QStringLiteral(":UF"), f.uf.trimmed());
    }
    if (!f.cidade.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND CIDADE = :CID");
        p.emplace_back(QStringLiteral(":CID"), f.cidade.trimmed());
    }
    sql += QStringLiteral(" ORDER BY %1%2, CODIGO")
               .arg(QLatin1String(colunas[coluna]), f.decrescente ? QStringLiteral(" DESC") : QString());
    Consulta q(m_conexao, sql);
    q.bind(p).executar();
    QList<FornecedorDiretorio> r;
    while (q.proximo())
        r << FornecedorDiretorio{static_cast<int>(q.inteiro(QStringLiteral("CODIGO"))),
                                 q.texto(QStringLiteral("NOME")),
                                 q.texto(QStringLiteral("CIDADE")),
                                 q.texto(QStringLiteral("UF")).trimmed(),
                                 q.texto(QStringLiteral("FONE")),
                                 q.texto(QStringLiteral("EMAIL")),
                                 q.texto(QStringLiteral("SITE")),
                                 q.texto(QStringLiteral("CONTATO"))};
    return r;
}

QStringList DiretorioFornecedores::cidades(const QString& uf) {
    Consulta q(m_conexao,
               QStringLiteral("SELECT DISTINCT CIDADE FROM FORNECEDOR WHERE UF = :UF AND TRIM(CIDADE) <> '' "
                              "ORDER BY CIDADE"));
    q.bind(QStringLiteral(":UF"), uf).executar();
    QStringList r;
    while (q.proximo())
        r << q.texto(QStringLiteral("CIDADE"));
    return r;
}

} // namespace ortaga::admin
