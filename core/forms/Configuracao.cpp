/*
 * Loads and saves the program's own settings in Ortaga.ini. ler() lays the file's values over the
 * defaults, and gravar() writes every field back under the same keys, so a window changes a loaded
 * object and saves it whole. The mail password is scrambled on the way out and restored on the way
 * in.
 */
#include "Configuracao.h"

#include "Crypt.h"
#include "Programa.h"

#include <QDir>
#include <QSettings>

namespace ortaga::forms {

// Tied to the program's folder, so the working directory the program was started from does not
// matter.
QString Configuracao::caminhoArquivo() {
    return QDir(ortaga::pastaPrograma()).filePath(QStringLiteral("Ortaga.ini"));
}

Configuracao Configuracao::ler() {
    Configuracao c;
    QSettings ini(caminhoArquivo(), QSettings::IniFormat);
    // The field's initial value serves as the fallback: an absent key keeps it, a key present but
    // empty does not.
    c.hostVerificacao =
        ini.value(QStringLiteral("Rede/HostVerificacao"), c.hostVerificacao).toString().trimmed();
    c.urlCnpj = ini.value(QStringLiteral("CNPJ/Url"), c.urlCnpj).toString().trimmed();
    c.arquivoCACnpj = ini.value(QStringLiteral("CNPJ/ArquivoCA")).toString();
    c.email.host = ini.value(QStringLiteral("Email/Host")).toString().trimmed();
    c.email.porta = ini.value(QStringLiteral("Email/Porta"), c.email.porta).toInt();
    c.email.usuario = ini.value(QStringLiteral("Email/Usuario")).toString().trimmed();
    // A stored password that cannot be restored is dropped, so that it does not keep the remaining
    // settings from loading.
    try {
        c.email.senha =
            ortaga::Crypt(QStringLiteral("D"), ini.value(QStringLiteral("Email/Senha")).toString());
    } catch (...) {
        c.email.senha.clear();
    }
    // Brought to one spelling, so "tls " and "TLS" read the same.
    c.email.seguranca =
        ini.value(QStringLiteral("Email/Seguranca"), c.email.seguranca).toString().trimmed().toUpper();
    c.email.arquivoCA = ini.value(QStringLiteral("Email/ArquivoCA")).toString();
    // A negative delay becomes 0: -200 gives 0, 500 stays 500.
    c.atrasoBaseMs = std::max(0, ini.value(QStringLiteral("Login/AtrasoBaseMs"), c.atrasoBaseMs).toInt());
    return c;
}

// Writes all fields, so one left at its default ends up in the file too. QSettings stores the
// changes when it is destroyed, and no failure is reported to the caller.
void Configuracao::gravar() const {
    QSettings ini(caminhoArquivo(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Rede/HostVerificacao"), hostVerificacao);
    ini.setValue(QStringLiteral("CNPJ/Url"), urlCnpj);
    ini.setValue(QStringLiteral("CNPJ/ArquivoCA"), arquivoCACnpj);
    ini.setValue(QStringLiteral("Email/Host"), email.host);
    ini.setValue(QStringLiteral("Email/Porta"), email.porta);
    ini.setValue(QStringLiteral("Email/Usuario"), email.usuario);
    // Mode "C" here must stay the counterpart of mode "D" in ler().
    ini.setValue(QStringLiteral("Email/Senha"), ortaga::Crypt(QStringLiteral("C"), email.senha));
    ini.setValue(QStringLiteral("Email/Seguranca"), email.seguranca);
    ini.setValue(QStringLiteral("Email/ArquivoCA"), email.arquivoCA);
    ini.setValue(QStringLiteral("Login/AtrasoBaseMs"), atrasoBaseMs);
}

} // namespace ortaga::forms
