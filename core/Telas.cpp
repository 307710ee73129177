#include "Telas.h"

#include "GravaLog.h"
#include "Numerador.h"

#include <set>

namespace ortaga {

namespace {

const char* coluna(Telas::Direito d) {
    switch (d) {
    case Telas::Direito::Visualizar:
        return "VISUALIZAR";
    case Telas::Direito::Incluir:
        return "INCLUIR";
    case Telas::Direito::Editar:
        return "EDITAR";
    case Telas::Direito::Excluir:
        break;
    }
    return "EXCLUIR";
}

QString sn(bool v) {
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

Telas::Telas(Conexao& conexao) : m_conexao(conexao) {}

void Telas::sincronizar(const QList<EntradaMenu>& entradas) {
    struct TelaGravada {
        qint64 codigo;
        QString nome;
        int nivel;
        int pai;
        QString flag;
    };
    QHash<QString, TelaGravada> telas;
    {
        Consulta t(m_conexao, QStringLiteral("SELECT CODIGO, TELA, NOME, NIVEL, PAI, FLAG FROM TELAS"));
        t.executar();
        while (t.proximo())
            telas.insert(t.texto(QStringLiteral("TELA")),
                         {t.inteiro(QStringLiteral("CODIGO")), t.texto(QStringLiteral("NOME")),
                          static_cast<int>(t.inteiro(QStringLiteral("NIVEL"))),
                          static_cast<int>(t.inteiro(QStringLiteral("PAI"))),
                          t.texto(QStringLiteral("FLAG"))});
    }
    for (const EntradaMenu& e : entradas) {
        const auto achada = telas.constFind(e.tela);
        qint64 codigo = 0;
        if (achada != telas.constEnd()) {
            if (achada->nome == e.nome && achada->nivel == e.nivel && achada->pai == e.pai &&
                achada->flag == QLatin1String("S"))
                continue; // unchanged
            codigo = achada->codigo;
        } else if (e.nome == QLatin1String("-")) {
            continue;
        } else {
            codigo = proximaChave(m_conexao, QStringLiteral("TELAS"), QStringLiteral("CODIGO"));
        }
        m_conexao.executar(
            QStringLiteral("UPDATE OR INSERT INTO TELAS (CODIGO, TELA, NIVEL, PAI, NOME, FLAG) VALUES "
                           "(:CODIGO, :TELA, :NIVEL, :PAI, :NOME, 'S') MATCHING (CODIGO)"),
            {{QStringLiteral(":CODIGO"), codigo},
             {QStringLiteral(":TELA"), e.tela},
             {QStringLiteral(":NIVEL"), e.nivel},
             {QStringLiteral(":PAI"), e.pai},
             {QStringLiteral(":NOME"), e.nome.left(100)}});
        m_conexao.commit();
        telas.insert(e.tela, {codigo, e.nome, e.nivel, e.pai, QStringLiteral("S")});
    }
}

void Telas::ajustarMenu(const QStringList& menu) {
    QHash<QString, qint64> telas;
    {
        Consulta t(m_conexao, QStringLiteral("SELECT CODIGO, TELA FROM TELAS"));
        t.executar();
        while (t.proximo())
            telas.insert(t.texto(QStringLiteral("TELA")), t.inteiro(QStringLiteral("CODIGO")));
    }
    Transacao tr(m_conexao);
    for (const QString& tela : menu)
        if (telas.contains(tela))
            m_conexao.executar(QStringLiteral("UPDATE TELAS SET FLAG = '*' WHERE CODIGO = :C"),
                               {{QStringLiteral(":C"), telas.value(tela)}});
    m_conexao.executar(QStringLiteral("DELETE FROM TELAS WHERE FLAG <> '*' OR FLAG IS NULL"));
    m_conexao.executar(QStringLiteral("UPDATE TELAS SET FLAG = 'S'"));
    tr.commit();
}

void Telas::inserirPermissao(int tela, int usuario, bool unicoUsuario) {
    try {
        m_conexao.executar(
            QStringLiteral("INSERT INTO PEMISSOES (FKUSUARIO, FKTELA, VISUALIZAR, EXCLUIR, EDITAR, "
                           "INCLUIR, VISIVEL) VALUES (:U, :T, :V, :V, :V, :V, :V)"),
            {{QStringLiteral(":U"), usuario},
             {QStringLiteral(":T"), tela},
             {QStringLiteral(":V"), sn(unicoUsuario)}});
        m_conexao.commit();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -11: ") + e.mensagem());
        throw Erro(e.mensagem());
    }
}

void Telas::ajustarPermissoes() {
    std::vector<int> telas;
    {
        Consulta t(m_conexao, QStringLiteral("SELECT CODIGO FROM TELAS ORDER BY CODIGO"));
        t.executar();
        while (t.proximo())
            telas.push_back(static_cast<int>(t.inteiro(QStringLiteral("CODIGO"))));
    }
    std::vector<int> usuarios;
    {
        Consulta u(m_conexao, QStringLiteral("SELECT CODIGO FROM USUARIOS ORDER BY LOGIN"));
        u.executar();
        while (u.proximo())
            usuarios.push_back(static_cast<int>(u.inteiro(QStringLiteral("CODIGO"))));
    }
    const bool unico = usuarios.size() == 1;
    for (int usuario : usuarios) {
        std::set<int> tem;
        Consulta p(m_conexao, QStringLiteral("SELECT FKTELA FROM PEMISSOES WHERE FKUSUARIO = :U"));
        p.bind(QStringLiteral(":U"), usuario).executar();
        while (p.proximo())
            tem.insert(static_cast<int>(p.inteiro(QStringLiteral("FKTELA"))));
        for (int tela : telas)
            if (!tem.count(tela))
                inserirPermissao(tela, usuario, unico);
    }
}

void Telas::vincularFormulario(const QString& menu, const QString& formulario) {
    if (menu.isEmpty())
        return;
    try {
        m_conexao.executar(QStringLiteral("UPDATE TELAS SET GRUPO = :GRUPO WHERE TELA = :TELA"),
                           {{QStringLiteral(":GRUPO"), formulario}, {QStringLiteral(":TELA"), menu}});
        m_conexao.commit();
    } catch (const Erro& e) {
        GravaLog(QStringLiteral("Erro -293: ") + e.mensagem());
        m_conexao.rollback();
    }
}

Direitos Telas::direitos(const QString& formulario, int usuario) {
    Direitos d;
    Consulta c(m_conexao,
               QStringLiteral("SELECT FIRST 1 P.VISUALIZAR, P.EDITAR, P.INCLUIR, P.EXCLUIR, P.VISIVEL "
                              "FROM PEMISSOES P JOIN TELAS T ON T.CODIGO = P.FKTELA "
                              "WHERE T.GRUPO = :GRUPO AND P.FKUSUARIO = :USUARIO ORDER BY T.CODIGO"));
    c.bind(QStringLiteral(":GRUPO"), formulario).bind(QStringLiteral(":USUARIO"), usuario).executar();
    if (c.proximo()) {
        d.encontrado = true;
        const auto s = [&c](const char* col) { return c.texto(QLatin1String(col)) == QLatin1String("S"); };
        d.visualizar = s("VISUALIZAR");
        d.editar = s("EDITAR");
        d.incluir = s("INCLUIR");
        d.excluir = s("EXCLUIR");
        d.visivel = s("VISIVEL");
    }
    return d;
}

QHash<QString, QString> Telas::visualizacoes(int usuario) {
    QHash<QString, QString> r;
    Consulta c(m_conexao, QStringLiteral("SELECT PE.VISUALIZAR, TE.TELA FROM PEMISSOES PE LEFT JOIN TELAS TE "
                                         "ON TE.CODIGO = PE.FKTELA WHERE PE.FKUSUARIO = :ID"));
    c.bind(QStringLiteral(":ID"), usuario).executar();
    while (c.proximo())
        r.insert(c.texto(QStringLiteral("TELA")), c.texto(QStringLiteral("VISUALIZAR")));
    return r;
}

std::optional<bool> Telas::podeVisualizar(int usuario, const QString& tela) {
    Consulta c(m_conexao,
               QStringLiteral("SELECT PE.VISUALIZAR FROM PEMISSOES PE JOIN TELAS TE ON TE.CODIGO = "
                              "PE.FKTELA WHERE PE.FKUSUARIO = :U AND TE.TELA = :T"));
    c.bind(QStringLiteral(":U"), usuario).bind(QStringLiteral(":T"), tela).executar();
    if (!c.proximo())
        return std::nullopt;
    return c.texto(QStringLiteral("VISUALIZAR")) == QLatin1String("S");
}

Lista Telas::menus() {
    Lista r;
    Consulta t(m_conexao, QStringLiteral("SELECT TELA, PAI FROM TELAS WHERE NIVEL = 0 ORDER BY PAI"));
    t.executar();
    while (t.proximo())
        r.append({t.valor(QStringLiteral("PAI")), t.texto(QStringLiteral("TELA"))});
    return r;
}

QList<Telas::Linha> Telas::direitosDoUsuario(int usuario, int pai) {
    QString sql =
        QStringLiteral("SELECT PE.FKTELA, PE.VISUALIZAR, PE.INCLUIR, PE.EDITAR, PE.EXCLUIR, TE.NOME "
                       "FROM PEMISSOES PE LEFT JOIN TELAS TE ON TE.CODIGO = PE.FKTELA "
                       "WHERE PE.FKUSUARIO = :FK");
    if (pai >= 0)
        sql += QStringLiteral(" AND TE.PAI = :PAI");
    sql += QStringLiteral(" ORDER BY TE.NOME");
    Consulta c(m_conexao, sql);
    c.bind(QStringLiteral(":FK"), usuario);
    if (pai >= 0)
        c.bind(QStringLiteral(":PAI"), pai);
    c.executar();
    QList<Linha> r;
    while (c.proximo()) {
        const auto s = [&c](Direito d) { return c.texto(QLatin1String(coluna(d))) == QLatin1String("S"); };
        r.append({c.valor(QStringLiteral("FKTELA")), c.texto(QStringLiteral("NOME")), s(Direito::Visualizar),
                  s(Direito::Incluir), s(Direito::Editar), s(Direito::Excluir)});
    }
    return r;
}

Telas::Alteracao Telas::podeAlterar(int usuario, const Sessao& quem) {
    if (!quem.supervisor)
        return Alteracao::SemDireito;
    if (usuario == quem.usuario)
        return Alteracao::ProprioUsuario;
    return Alteracao::Permitida;
}

void Telas::alterar(int usuario, const QVariantList& telas, Direito direito, bool valor) {
    Transacao t(m_conexao);
    for (const QVariant& tela : telas)
        m_conexao.executar(QStringLiteral("UPDATE PEMISSOES SET %1 = :V WHERE FKUSUARIO = :U AND FKTELA = :T")
                               .arg(QLatin1String(coluna(direito))),
                           {{QStringLiteral(":V"), sn(valor)},
                            {QStringLiteral(":U"), usuario},
                            {QStringLiteral(":T"), tela}});
    t.commit();
}

} // namespace ortaga
