#include "Acesso.h"

#include "GravaLog.h"
#include "Senhas.h"
#include "Usuarios.h"

#include <QStringList>

namespace ortaga {

Acesso::Acesso(Conexao& conexao, int atrasoBaseMs) : m_conexao(conexao), m_atrasoBaseMs(atrasoBaseMs) {}

qint64 Acesso::atrasoMs(int falhas, int baseMs) {
    if (falhas <= 0 || baseMs <= 0)
        return 0;
    const qint64 maximo = 5 * 60 * 1000;
    qint64 atraso = baseMs;
    for (int i = 1; i < falhas && atraso < maximo; ++i)
        atraso *= 2;
    return std::min(atraso, maximo);
}

Acesso::Resultado Acesso::entrar(const QString& login, const QString& senha, const QDateTime& agora) {
    Resultado r;
    Consulta u(m_conexao,
               QStringLiteral("SELECT CODIGO, LOGIN, ATIVO, SUPERVISOR, FALHAS_LOGIN, ULTIMA_FALHA "
                              "FROM USUARIOS WHERE LOGIN = :USU"));
    u.bind(QStringLiteral(":USU"), login).executar();
    if (!u.proximo())
        return r;
    const int codigo = static_cast<int>(u.inteiro(QStringLiteral("CODIGO")));
    const int falhas = static_cast<int>(u.inteiro(QStringLiteral("FALHAS_LOGIN")));
    const QDateTime ultima = u.valor(QStringLiteral("ULTIMA_FALHA")).toDateTime();
    const qint64 espera = atrasoMs(falhas, m_atrasoBaseMs);
    if (espera > 0 && ultima.isValid() && agora < ultima.addMSecs(espera)) {
        r.situacao = Situacao::Aguardar;
        r.segundosEspera = (agora.msecsTo(ultima.addMSecs(espera)) + 999) / 1000;
        return r;
    }

    const SenhaConferida conferida = Usuarios(m_conexao).conferirSenha(codigo, senha, agora);
    if (conferida == SenhaConferida::Recusada) {
        m_conexao.executar(QStringLiteral("UPDATE USUARIOS SET FALHAS_LOGIN = COALESCE(FALHAS_LOGIN, 0) + 1, "
                                          "ULTIMA_FALHA = :AGORA WHERE CODIGO = :C"),
                           {{QStringLiteral(":AGORA"), agora}, {QStringLiteral(":C"), codigo}});
        m_conexao.commit();
        GravaLog(QStringLiteral("Acesso recusado: senha incorreta para o usuário %1 (tentativa %2)")
                     .arg(login)
                     .arg(falhas + 1));
        r.situacao = Situacao::SenhaIncorreta;
        return r;
    }
    if (u.texto(QStringLiteral("ATIVO")) != QLatin1String("S")) {
        // Switched off after the login window listed the user (at another computer, say).
        m_conexao.commit();
        GravaLog(QStringLiteral("Acesso recusado: usuário %1 inativo").arg(login));
        r.situacao = Situacao::Inativo;
        return r;
    }
    m_conexao.executar(
        QStringLiteral("UPDATE USUARIOS SET FALHAS_LOGIN = 0, ULTIMA_FALHA = NULL WHERE CODIGO = :C"),
        {{QStringLiteral(":C"), codigo}});
    m_conexao.commit();
    r.situacao = conferida == SenhaConferida::Temporaria ? Situacao::SenhaTemporaria : Situacao::Liberado;
    r.sessao.usuario = codigo;
    r.sessao.login = u.texto(QStringLiteral("LOGIN"));
    r.sessao.supervisor = u.texto(QStringLiteral("SUPERVISOR")) == QLatin1String("S");
    return r;
}

Acesso::Recuperacao Acesso::recuperarSenha(const QString& login, int empresa, const ContaEmail& conta,
                                           const QDateTime& agora, QString* para) {
    Usuarios usuarios(m_conexao);
    const auto usuario = usuarios.porLogin(login);
    if (!usuario)
        return Recuperacao::UsuarioDesconhecido;
    Consulta e(m_conexao, QStringLiteral("SELECT EMAIL FROM EMPRESA WHERE CODIGO = :C"));
    e.bind(QStringLiteral(":C"), empresa).executar();
    const QString email = e.proximo() ? e.texto(QStringLiteral("EMAIL")).trimmed().toLower() : QString();
    if (email.isEmpty())
        return Recuperacao::EmpresaSemEmail;
    const QString temporaria = gerarSenhaTemporaria();
    MensagemEmail m;
    m.nomeRemetente = QStringLiteral("Não Responda");
    m.assunto = QStringLiteral("Não Responda - Recuperação de senha");
    m.para = email;
    m.html = QStringList{QStringLiteral("<html><body>"),
                         QStringLiteral("<p>RECUPERAÇÃO DE SENHA - QUIBO SISTEMAS"),
                         QStringLiteral("<p><hr></p><br>Usuário: ") + usuario->login.toHtmlEscaped(),
                         QStringLiteral("<p></p><br>Senha: ") + temporaria, QStringLiteral("</body></html>")}
                 .join(QStringLiteral("\r\n"));
    enviarEmail(conta, m);
    usuarios.gravarSenhaTemporaria(usuario->codigo, temporaria, agora);
    if (para)
        *para = email;
    return Recuperacao::Enviada;
}

} // namespace ortaga
