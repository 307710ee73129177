/*
 * Composes an HTML error report and mails it to the support address from the settings. EnviaErro
 * reads the settings, has corpoEnviaErro build the body, and then sends it. Trouble reading the
 * company only leaves its lines blank, while a failure in the settings or the sending ends in a
 * message box.
 */
#include "EnviaErro.h"

#include "Configuracoes.h"
#include "Formatos.h"
#include "Mensagens.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QStringList>
#include <QSysInfo>

namespace ortaga {

QString corpoEnviaErro(const Conexao& conexao, const Sessao& sessao, const QString& sTexto) {
    // Declared outside the try so that the body can still be built with empty values when the
    // query fails.
    QString fantasia, razao, cnpj, email;
    try {
        Consulta e(conexao);
        // Without a company in the session, the one with the lowest CODIGO is reported.
        if (sessao.empresa > 0) {
            e.preparar(QStringLiteral("SELECT FANTASIA, RAZAO, CNPJ, EMAIL FROM EMPRESA WHERE CODIGO = :C"));
            e.bind(QStringLiteral(":C"), sessao.empresa);
        } else {
            e.preparar(
                QStringLiteral("SELECT FIRST 1 FANTASIA, RAZAO, CNPJ, EMAIL FROM EMPRESA ORDER BY CODIGO"));
        }
        e.executar();
        if (e.proximo()) {
            fantasia = e.texto(QStringLiteral("FANTASIA"));
            razao = e.texto(QStringLiteral("RAZAO"));
            cnpj = e.texto(QStringLiteral("CNPJ"));
            email = e.texto(QStringLiteral("EMAIL"));
        }
    } catch (const Erro&) {
        // no company table or row yet: the report goes without it
    }
    // Everything that varies goes through h, so a trade name with an ampersand or an error text
    // with angle brackets shows as typed and does not alter the page. Only the fixed labels are
    // joined unescaped.
    const auto h = [](const QString& s) { return s.toHtmlEscaped(); };
    QStringList linhas{
        QStringLiteral("<html><body>"),
        QStringLiteral("<p>Empresa: ") + h(fantasia),
        QStringLiteral("<p>Razão Social: ") + h(razao),
        QStringLiteral("<p>CPF/CNPJ: ") + h(cnpj),
        QStringLiteral("<p>Email: ") + h(email),
        QStringLiteral("<p>Versão: ") + h(QCoreApplication::applicationVersion()),
        QStringLiteral("<p>Terminal: ") + h(QHostInfo::localHostName()),
        QStringLiteral("<p>Usuário: ") + h(sessao.login),
        QStringLiteral("<p>OS: ") + h(QSysInfo::prettyProductName()),
        QStringLiteral("<hr>"),
        QStringLiteral("<p></p><br>") + h(formatarDataHora(QDateTime::currentDateTime())) +
            QStringLiteral(" - ") + h(sTexto),
        QStringLiteral("</body></html>"),
    };
    return linhas.join(QStringLiteral("\r\n"));
}

// An Erro stops here and is not rethrown, so code already handling one error can call this without
// facing a second Erro.
void EnviaErro(const Conexao& conexao, const Sessao& sessao, const QString& sTexto) {
    try {
        const Configuracoes cfg = Configuracoes::ler();
        MensagemEmail m;
        m.para = cfg.destinatarioSuporte;
        m.assunto = QStringLiteral("Erro no sistema Ortaga");
        m.html = corpoEnviaErro(conexao, sessao, sTexto);
        enviarEmail(cfg.suporte, m);
    } catch (const Erro& e) {
        Mensagens::simples(e.mensagem());
    }
}

} // namespace ortaga
