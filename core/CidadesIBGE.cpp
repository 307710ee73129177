#include "CidadesIBGE.h"

#include "Configuracoes.h"
#include "GravaLog.h"
#include "Mensagens.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace ortaga {

QList<CidadeIBGE> buscarCidadesIBGE(const QString& uf) {
    const QString modelo = Configuracoes::ler().urlIbge;
    if (!uf.contains(QRegularExpression(QStringLiteral("^[A-Za-z]{2}$"))))
        throw Erro(QStringLiteral("UF inválida: %1").arg(uf));
    QNetworkAccessManager rede;
    QNetworkRequest pedido(QUrl(modelo.arg(uf.toUpper())));
    pedido.setTransferTimeout(30000);
    QNetworkReply* resposta = rede.get(pedido);
    QEventLoop espera;
    QObject::connect(resposta, &QNetworkReply::finished, &espera, &QEventLoop::quit);
    espera.exec();
    resposta->deleteLater();
    if (resposta->error() != QNetworkReply::NoError)
        throw Erro(QStringLiteral("Erro ao consultar as cidades de %1: %2").arg(uf, resposta->errorString()));
    const QJsonDocument doc = QJsonDocument::fromJson(resposta->readAll());
    if (!doc.isArray())
        throw Erro(QStringLiteral("Resposta inválida da consulta de cidades de %1").arg(uf));
    QList<CidadeIBGE> cidades;
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        CidadeIBGE c;
        c.codigo = o.value(QStringLiteral("id")).toInt();
        c.nome = o.value(QStringLiteral("nome")).toString();
        c.codUF = c.codigo / 100000; // the municipality code starts with the state's
        c.uf = uf.toUpper();
        if (c.codigo > 0 && !c.nome.isEmpty())
            cidades << c;
    }
    return cidades;
}

void OrtaIBGE1BuscaEfetuada(Conexao& conexao, const QString& uf, const QList<CidadeIBGE>& cidades) {
    for (const CidadeIBGE& c : cidades) {
        try {
            Consulta busca(conexao, QStringLiteral("SELECT 1 FROM CIDADE WHERE CODIGO = :CODIGO"));
            busca.bind(QStringLiteral(":CODIGO"), c.codigo).executar();
            if (busca.proximo())
                continue;
            conexao.executar(
                QStringLiteral("INSERT INTO CIDADE (CODIGO, DESCRICAO, CODUF, UF) VALUES (:C, :D, :CU, :U)"),
                {{QStringLiteral(":C"), c.codigo},
                 {QStringLiteral(":D"), c.nome.left(35)},
                 {QStringLiteral(":CU"), c.codUF},
                 {QStringLiteral(":U"), c.uf}});
            conexao.commit();
        } catch (const Erro& e) {
            GravaLog(QStringLiteral("Erro -139:  Erro ao consultar UF ") + uf + QStringLiteral("  ") +
                     e.mensagem());
            Mensagens::erro(QStringLiteral("Erro ao consultar UF ") + uf);
            return;
        }
    }
}

void AtualizaCidades(Conexao& conexao) {
    QStringList ufs;
    {
        Consulta c(conexao, QStringLiteral("SELECT UF FROM CIDADE GROUP BY UF"));
        c.executar();
        while (c.proximo())
            ufs << c.texto(QStringLiteral("UF"));
    }
    for (const QString& uf : ufs) {
        if (uf == QLatin1String("DF") || uf.isEmpty())
            continue;
        OrtaIBGE1BuscaEfetuada(conexao, uf, buscarCidadesIBGE(uf));
    }
}

int BuscaCodigoIbge(const Conexao& conexao, const QString& nome, const QString& uf)
{
    Consulta c(conexao, QStringLiteral("SELECT FIRST 1 CODIGO FROM CIDADE WHERE DESCRICAO = :DESCRI AND UF = :UF"));
    c.bind(QStringLiteral(":DESCRI"), nome).bind(QStringLiteral(":UF"), uf).executar();
    return c.proximo() ? static_cast<int>(c.inteiro(QStringLiteral("CODIGO"))) : 0;
}

} // namespace ortaga
