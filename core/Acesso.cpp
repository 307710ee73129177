/*
 * Checks passwords for login, for a supervisor's authorization and for a password change, and
 * sends a temporary password by e-mail. The three checks share conferir, which makes a user wait
 * longer after each failure. The failure count and time are kept in USUARIOS, so the wait outlives
 * this object and is the same for all three ways in. Times come from the caller as agora.
 */
#include "Acesso.h"

#include "Configuracoes.h"
#include "GravaLog.h"
#include "Senhas.h"
#include "Usuarios.h"

#include <QStringList>

namespace ortaga {

Acesso::Acesso(Conexao& conexao, int atrasoBaseMs) : m_conexao(conexao), m_atrasoBaseMs(atrasoBaseMs) {}

Acesso::Acesso(Conexao& conexao) : m_conexao(conexao) {}

// A base given to the constructor wins, and 0 counts as given: it turns the wait off. Otherwise
// the settings are asked at each call.
int Acesso::atrasoBase() const {
    return m_atrasoBaseMs ? *m_atrasoBaseMs : Configuracoes::ler().atrasoBaseMs;
}

// The wait doubles with each failure up to five minutes. With a base of 1000 ms, one failure gives
// 1 s, three give 4 s, nine give 256 s, and ten would give 512 s but are held at 300 s. The loop
// stops on reaching the maximum, so a huge failure count can't overflow.
qint64 Acesso::atrasoMs(int falhas, int baseMs) {
    if (falhas <= 0 || baseMs <= 0)
        return 0;
    const qint64 maximo = 5 * 60 * 1000;
    qint64 atraso = baseMs;
    for (int i = 1; i < falhas && atraso < maximo; ++i)
        atraso *= 2;
    return std::min(atraso, maximo);
}

// Returns only Aguardar, SenhaIncorreta or Liberado. segundosEspera is written only for Aguardar,
// and conferida only once the password has been compared, so callers initialize both.
Acesso::Situacao Acesso::conferir(int codigo, const QString& login, const QString& senha,
                                  const QDateTime& agora, const QString& onde, qint64* segundosEspera,
                                  SenhaConferida* conferida) {
    Consulta u(m_conexao,
               QStringLiteral("SELECT FALHAS_LOGIN, ULTIMA_FALHA FROM USUARIOS WHERE CODIGO = :C"));
    u.bind(QStringLiteral(":C"), codigo).executar();
    const int falhas = u.proximo() ? static_cast<int>(u.inteiro(QStringLiteral("FALHAS_LOGIN"))) : 0;
    const QDateTime ultima = u.valor(QStringLiteral("ULTIMA_FALHA")).toDateTime();
    const qint64 espera = atrasoMs(falhas, atrasoBase());
    // The wait runs from the last failure. An attempt made too early is neither compared nor
    // counted, so it doesn't prolong the wait. Seconds are rounded up: 1 ms left is shown as 1,
    // and 1001 ms as 2, never 0.
    if (espera > 0 && ultima.isValid() && agora < ultima.addMSecs(espera)) {
        *segundosEspera = (agora.msecsTo(ultima.addMSecs(espera)) + 999) / 1000;
        return Situacao::Aguardar;
    }
    *conferida = Usuarios(m_conexao).conferirSenha(codigo, senha, agora);
    if (*conferida == SenhaConferida::Recusada) {
        // The database adds to the value it holds at that moment instead of storing falhas + 1,
        // and COALESCE lets a NULL counter start at 1.
        m_conexao.executar(QStringLiteral("UPDATE USUARIOS SET FALHAS_LOGIN = COALESCE(FALHAS_LOGIN, 0) + 1, "
                                          "ULTIMA_FALHA = :AGORA WHERE CODIGO = :C"),
                           {{QStringLiteral(":AGORA"), agora}, {QStringLiteral(":C"), codigo}});
        // Committed although the attempt failed: a later rollback would otherwise erase the
        // failure and with it the wait.
        m_conexao.commit();
        GravaLog(QStringLiteral("%1: senha incorreta para o usuário %2 (tentativa %3)")
                     .arg(onde, login)
                     .arg(falhas + 1));
        return Situacao::SenhaIncorreta;
    }
    // Reached with the main and with the temporary password alike; either one clears the count.
    m_conexao.executar(
        QStringLiteral("UPDATE USUARIOS SET FALHAS_LOGIN = 0, ULTIMA_FALHA = NULL WHERE CODIGO = :C"),
        {{QStringLiteral(":C"), codigo}});
    m_conexao.commit();
    return Situacao::Liberado;
}

Acesso::Resultado Acesso::entrar(const QString& login, const QString& senha, const QDateTime& agora) {
    Resultado r;
    const auto usuario = Usuarios(m_conexao).porLogin(login);
    if (!usuario)
        return r;
    SenhaConferida conferida = SenhaConferida::Recusada;
    r.situacao = conferir(usuario->codigo, login, senha, agora, QStringLiteral("Acesso recusado"),
                          &r.segundosEspera, &conferida);
    if (r.situacao != Situacao::Liberado)
        return r;
    // Tested after the password, so only someone who knows it learns that the user is inactive.
    if (!usuario->ativo) {
        // Switched off after the login window listed the user (at another computer, say).
        GravaLog(QStringLiteral("Acesso recusado: usuário %1 inativo").arg(login));
        r.situacao = Situacao::Inativo;
        return r;
    }
    // A temporary password opens the session too; the caller must look at the situation to have a
    // new password chosen.
    r.situacao = conferida == SenhaConferida::Temporaria ? Situacao::SenhaTemporaria : Situacao::Liberado;
    r.sessao.usuario = usuario->codigo;
    r.sessao.login = usuario->login;
    r.sessao.supervisor = usuario->supervisor;
    return r;
}

Acesso::Resultado Acesso::autorizarSupervisor(int codigo, const QString& senha, const QDateTime& agora,
                                              const QString& pedidoPor) {
    Resultado r;
    const auto supervisor = Usuarios(m_conexao).ler(codigo);
    // An unknown, inactive or ordinary user gets the same untouched result, with no password
    // compared and no failure counted.
    if (!supervisor || !supervisor->ativo || !supervisor->supervisor)
        return r;
    SenhaConferida conferida = SenhaConferida::Recusada;
    // Becomes the start of conferir's log line, so the log names both the user who asked and the
    // supervisor whose password failed.
    const QString onde =
        QStringLiteral("Autorização de supervisor recusada (usuário logado %1)").arg(pedidoPor);
    r.situacao = conferir(codigo, supervisor->login, senha, agora, onde, &r.segundosEspera, &conferida);
    // A recovery password lets its owner choose a new password, nothing else.
    if (r.situacao == Situacao::Liberado && conferida != SenhaConferida::Principal)
        r.situacao = Situacao::SenhaIncorreta;
    if (r.situacao == Situacao::Liberado) {
        r.sessao.usuario = codigo;
        r.sessao.login = supervisor->login;
        r.sessao.supervisor = true;
    }
    return r;
}

Acesso::ResultadoTroca Acesso::trocarSenha(int codigo, const QString& atual, const QString& nova,
                                           const QString& confirmacao, const QDateTime& agora) {
    ResultadoTroca r;
    const auto usuario = Usuarios(m_conexao).ler(codigo);
    if (!usuario)
        return r;
    SenhaConferida conferida = SenhaConferida::Recusada;
    // conferida is not looked at afterwards: a temporary password serves as the current one, which
    // is how its owner gets to choose a new one.
    switch (conferir(codigo, usuario->login, atual, agora, QStringLiteral("Troca de senha recusada"),
                     &r.segundosEspera, &conferida)) {
    case Situacao::Aguardar:
        r.troca = Troca::Aguardar;
        return r;
    case Situacao::Liberado:
        break;
    default:
        r.troca = Troca::SenhaAtualIncorreta;
        return r;
    }
    // Length counts the spaces, but a password of spaces alone is refused. The confirmation is
    // compared only once the length is accepted.
    if (nova.size() < Usuarios::TamanhoMinimoSenha || nova.trimmed().isEmpty())
        r.troca = Troca::SenhaCurta;
    else if (nova != confirmacao)
        r.troca = Troca::SenhasDiferentes;
    else {
        Usuarios(m_conexao).gravarSenha(codigo, nova);
        r.troca = Troca::Trocada;
    }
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
    // A missing company and a blank address both end as EmpresaSemEmail.
    const QString email = e.proximo() ? e.texto(QStringLiteral("EMAIL")).trimmed().toLower() : QString();
    if (email.isEmpty())
        return Recuperacao::EmpresaSemEmail;
    const QString temporaria = gerarSenhaTemporaria();
    MensagemEmail m;
    m.nomeRemetente = QStringLiteral("Não Responda");
    m.assunto = QStringLiteral("Não Responda - Recuperação de senha");
    // The message goes to the company's address, not to one of the user's.
    m.para = email;
    m.html = QStringList{QStringLiteral("<html><body>"),
                         QStringLiteral("<p>RECUPERAÇÃO DE SENHA - QUIBO SISTEMAS"),
                         QStringLiteral("<p><hr></p><br>Usuário: ") + usuario->login.toHtmlEscaped(),
                         QStringLiteral("<p></p><br>Senha: ") + temporaria, QStringLiteral("</body></html>")}
                 .join(QStringLiteral("\r\n"));
    // Sent before it is stored: if sending throws, the user's record has not been changed. para is
    // optional and is filled only after both steps.
    enviarEmail(conta, m);
    usuarios.gravarSenhaTemporaria(usuario->codigo, temporaria, agora);
    if (para)
        *para = email;
    return Recuperacao::Enviada;
}

} // namespace ortaga
