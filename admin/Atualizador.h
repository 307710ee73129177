#pragma once

#include "ClienteFtp.h"
#include "Conexao.h"
#include "Versao.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ortaga::admin {

// The update server's settings ([Atualizacao] of Configuracoes.ini): two FTP accounts (A serves the builds
// 4.26.4.0 to 4.26.15.0, B every other), the port and the user they share, and the public key that signs the
// program's packages ("atualizacao.pem" in the program folder by default). Passwords are stored encrypted
// with the installation's key.
struct ConfigAtualizacao {
    http::ContaFtp contaA, contaB;
    QString chavePublica;

    static ConfigAtualizacao ler(const QString& pastaPrograma);
    // The account for a running build.
    const http::ContaFtp& conta(const QString& versaoLocal) const;
};

// [version] number of a version file; nullopt when the file or the key is missing or not a version.
std::optional<Versao> versaoDoIni(const QString& arquivo);
QString textoVersaoDoIni(const QString& arquivo);

// Whether `assinatura` (raw or Base64) is a valid SHA-256 signature of `dados` by the PEM public key in
// `arquivoChave`. `motivo` receives why not.
bool assinaturaValida(const QByteArray& dados, const QByteArray& assinatura, const QString& arquivoChave,
                      QString* motivo = nullptr);

// The entry of a program package that carries its version, signed with the rest of the package:
// "[version]" "number=4.27.0.0", as the version files.
inline constexpr char ArquivoVersaoPacote[] = "version.ini";
// The signed version of the package `pacote`. Throws ortaga::Erro when the package has none (the older
// format) or it is not a version.
Versao versaoDoPacote(const QString& pacote);

// Installs a package into `pasta`: every entry is checked first (none may leave the folder, none and not all
// of them together larger than the limits, the program "Ortaga" present), extracted aside, then the program
// files the package brings are moved to their backup names ("Ortaga" -> "OrtagaBackup", "PDV" -> "Quespel")
// and the new files put in place. Any failure puts the program files back and throws ortaga::Erro; the folder
// is then as it was.
void instalarPacote(const QString& pacote, const QString& pasta);

// At the start of the version an update installed (the running version is the one versionLocal.ini
// records): the package, its signature, the published version file and the old programs' backups are removed.
// Returns true when something was removed.
bool limparAtualizacaoConcluida(const QString& pastaPrograma, const QString& versaoEmUso);

// What an updater reports while it works: the step's caption and the indicator (0 to 100).
using ProgressoAtualizacao = std::function<void(const QString& etapa, int valor)>;

// The program updater: the published version ("autoupdate/versionFTP.ini") against the running one, compared
// part by part, says whether to offer an update; the package "autoupdate/update.zip" is installed only when
// its signature ("autoupdate/update.zip.sig") verifies with the configured public key and the version signed
// inside it (ArquivoVersaoPacote) is newer than the running one; "versionLocal.ini" records that version.
class AtualizadorPrograma {
public:
    AtualizadorPrograma(QString pastaPrograma, http::ContaFtp conta, QString chavePublica);

    ProgressoAtualizacao progresso;

    // Throws ortaga::Erro (connection, missing or unreadable version file).
    Versao versaoPublicada();
    // True when the published version is newer than `versaoLocal` and its package, downloaded now, is signed
    // by the configured key and carries a newer version; a package that can't be verified is logged and not
    // offered (recusa() says why).
    bool haNovaVersao(const QString& versaoLocal);
    // Why the last haNovaVersao() did not offer a newer published version; empty otherwise.
    const QString& recusa() const { return m_recusa; }
    // Removes what earlier updates left in the program folder (not the package haNovaVersao verified).
    void limparSobras();
    // Downloads, verifies and installs the package and records its version. Throws ortaga::Erro with nothing
    // installed (a package not newer than `versaoEmUso` included).
    void atualizar(const QString& versaoEmUso);

private:
    QString arquivo(const QString& nome) const;
    void baixarPacote();
    // The signature and the signed version of the package on disk; a refused package is removed.
    Versao conferirPacote(const QString& versaoEmUso);
    QString m_pasta;
    http::ContaFtp m_conta;
    QString m_chave;
    QString m_recusa;
    bool m_conferido = false;
};

// The IBPT table updater: the published version ("autoupdate/ibpt/IBPT.ini") differs from the table's, the
// package "autoupdate/ibpt/ibpt.zip" holds one CSV per state; the company's state's file replaces the table
// in one transaction (the old table stays on any failure).
class AtualizadorIBPT {
public:
    AtualizadorIBPT(Conexao& conexao, QString pastaPrograma, http::ContaFtp conta);

    ProgressoAtualizacao progresso;

    // The VERSAO of the newest rows of the table (empty when empty).
    QString versaoLocal();
    QString versaoPublicada();
    bool haNovaVersao(const QString& versaoLocal);
    // Throws ortaga::Erro with the table unchanged.
    void atualizar(const QString& ufEmpresa);

private:
    Conexao& m_conexao;
    QString m_pasta;
    http::ContaFtp m_conta;
    QString m_publicada;
};

// The supplier directory updater: "autoupdate/planilha/fornecedorFTP.ini" against "fornecedorLocal.ini"
// (part by part), the CSV files of "autoupdate/planilha/fornecedores.zip" (the state in the first two
// characters of each file's name) replace the table FORNECEDOR in one transaction.
class AtualizadorFornecedores {
public:
    AtualizadorFornecedores(Conexao& conexao, QString pastaPrograma, http::ContaFtp conta);

    ProgressoAtualizacao progresso;

    // True when the published version is newer; `publicada` receives it.
    bool haNovaVersao(QString* publicada = nullptr);
    // Throws ortaga::Erro with the table unchanged (a line of fewer than 7 fields names its file and line).
    void atualizar();
    // Replaces the table from a package already on disk. Returns the rows written.
    int importarPacote(const QString& pacote);

private:
    Conexao& m_conexao;
    QString m_pasta;
    http::ContaFtp m_conta;
};

} // namespace ortaga::admin
