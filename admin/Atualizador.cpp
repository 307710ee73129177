/*
 * Downloads updates by FTP and installs them: the program from a signed zip, the IBPT and supplier
 * tables from zips of CSV files. Each updater fetches a small version file, compares it with what
 * is local, and fetches the package. For the program, haNovaVersao verifies the package before
 * offering it, and atualizar verifies it again before instalarPacote replaces files; m_conferido
 * tells the calls in between that a verified package is waiting. Backups of the old programs stay
 * until limparAtualizacaoConcluida finds the installed version in use. Download failures reach
 * callers as Erro, with the library's details kept for the log.
 */
#include "Atualizador.h"

#include "ArquivoIni.h"
#include "Erro.h"
#include "GravaLog.h"
#include "Segredos.h"
#include "TabelasFiscais.h"
#include "ZipLeitura.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <memory>
#include <tuple>

namespace ortaga::admin {

namespace {

// The builds that account A serves.
const QStringList& buildsContaA() {
    // Compared as text by ConfigAtualizacao::conta, so another spelling of the same number would
    // not match; a build not listed here goes to account B.
    static const QStringList b{
        QStringLiteral("4.26.4.0"),  QStringLiteral("4.26.5.0"),  QStringLiteral("4.26.6.0"),
        QStringLiteral("4.26.7.0"),  QStringLiteral("4.26.8.0"),  QStringLiteral("4.26.9.0"),
        QStringLiteral("4.26.10.0"), QStringLiteral("4.26.11.0"), QStringLiteral("4.26.12.0"),
        QStringLiteral("4.26.13.0"), QStringLiteral("4.26.14.0"), QStringLiteral("4.26.15.0")};
    return b;
}

// A relative path that stays inside the folder it is extracted into.
bool caminhoSeguro(const QString& nome) {
    // Judges the text alone, without looking at the disk. Backslash and colon are refused, which
    // rules out Windows separators and drive letters. ".." counts only as a whole part: "a/../b"
    // is refused, "a..b" passes.
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) ||
        nome.contains(QLatin1Char(':')))
        return false;
    for (const QString& parte : nome.split(QLatin1Char('/')))
        if (parte == QLatin1String(".."))
            return false;
    return true;
}

// A package is the program, not a disk image; a table package is a few CSV files.
constexpr LimitesZip kLimitesPrograma{512ll * 1024 * 1024, 1024ll * 1024 * 1024, 20000};
constexpr LimitesZip kLimitesTabela{128ll * 1024 * 1024, 512ll * 1024 * 1024, 1000};

// Rights of a new file in `pasta`: read and write as the folder allows each class, execute for those that
// read when `executavel`.
QFileDevice::Permissions direitosNovos(const QString& pasta, bool executavel) {
    using P = QFileDevice;
    // The group and others get on the file what they have on the folder. A folder with 0750 gives
    // a plain file 0640; a folder with 0775 gives an executable 0775. The folder's own execute
    // bits are not read, since on a folder they mean entry.
    const QFileDevice::Permissions d = QFileInfo(pasta).permissions();
    QFileDevice::Permissions r = P::ReadOwner | P::WriteOwner;
    if (executavel)
        r |= P::ExeOwner;
    const std::tuple<P::Permission, P::Permission, P::Permission> classes[] = {
        {P::ReadGroup, P::WriteGroup, P::ExeGroup}, {P::ReadOther, P::WriteOther, P::ExeOther}};
    for (const auto& [le, escreve, executa] : classes) {
        if (d.testFlag(le))
            r |= le;
        if (d.testFlag(le) && executavel)
            r |= executa;
        if (d.testFlag(escreve))
            r |= escreve;
    }
    return r;
}

// The message names the file without its folder.
ZipLeitura abrirZip(const QString& arquivo, const LimitesZip& limites) {
    return ZipLeitura(arquivo,
                      QStringLiteral("O pacote %1 não pode ser aberto.").arg(QFileInfo(arquivo).fileName()),
                      limites);
}

// The programs an update replaces, and the names their old files are kept under. The entry and the file are
// matched in any case ("Ortaga" is the program file "ortaga" here).
struct ProgramaAtualizado {
    const char* nome;
    const char* backup;
    bool obrigatorio; // a package without it is not the program's
};
// limparSobras and limparAtualizacaoConcluida repeat the backup names in lists of their own, so a
// name changed here must be changed there too.
constexpr ProgramaAtualizado kProgramas[] = {{"Ortaga", "OrtagaBackup", true}, {"PDV", "Quespel", false}};

// A package may take minutes; a version file is small, and a server that stops answering must not hold its
// check for longer than the program's other requests wait.
constexpr int kTempoPacoteMs = 300000;
const int kTempoVersaoMs = http::Opcoes{}.tempoLimiteMs;

// libcurl's CURLE_REMOTE_FILE_NOT_FOUND: the server answered that the file is not there.
constexpr int kArquivoAusente = 78;

// `seAusente`, when given, is the message for a file the server says it does not have.
void baixar(const http::ContaFtp& conta, const QString& remoto, const QString& local,
            const ProgressoAtualizacao& progresso, const QString& etapa, int tempoLimiteMs = kTempoPacoteMs,
            const QString& seAusente = {}) {
    // Turns http::Erro into the program's Erro, so that callers such as haNovaVersao can catch a
    // single type.
    try {
        http::baixarFtp(
            conta, remoto, local,
            [&](qint64 recebidos, qint64 total) {
                // Without a known total there is no percentage to give, and the test also prevents
                // a division by zero. 300 of 1200 bytes reports 25.
                if (progresso && total > 0)
                    progresso(etapa, int(recebidos * 100 / total));
            },
            tempoLimiteMs);
    } catch (const http::Erro& e) {
        // The transfer library's own words go to the log only.
        if (!e.detalhe().isEmpty())
            GravaLog(QStringLiteral("Servidor de atualização, %1: %2").arg(remoto, e.detalhe()));
        // baixarPacote uses this for the signature, whose absence means an unsigned package and
        // not a bad connection.
        if (!seAusente.isEmpty() && e.codigo() == kArquivoAusente)
            throw Erro(seAusente);
        throw Erro(QStringLiteral("Falha na conexão com o servidor FTP: ") + e.mensagem());
    }
}

// Splits a CSV line at `separador` outside double quotes ("" inside quotes is one quote).
QStringList camposCsv(const QString& linha, QChar separador) {
    // A quoted field has to end on its own line, since importarPacote splits the text at line
    // breaks before it calls this.
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (c == QLatin1Char('"')) {
            // The first quote of the pair is kept as text and the index steps over the second, so
            // the flag stays on: "A ""B"", C" is the one field A "B", C.
            if (aspas && i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
                atual += c;
                ++i;
            } else {
                aspas = !aspas;
            }
        } else if (c == separador && !aspas) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field has no separator after it. An empty line therefore gives one empty field, and
    // "a," gives two.
    campos << atual;
    return campos;
}

// One invalid sequence sends the whole file to Latin-1, which gives a character to each byte and
// so can't fail. "São" written with the single byte E3 is not valid UTF-8 and takes that way.
QString textoArquivo(const QByteArray& bytes) {
    auto utf8 = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8(bytes);
    if (!utf8.hasError())
        return texto;
    return QString::fromLatin1(bytes); // the published tables of older years
}

} // namespace

// Both accounts share the port and the user; host and password are separate. Missing entries fall
// back to port 21 and to atualizacao.pem.
ConfigAtualizacao ConfigAtualizacao::ler(const QString& pastaPrograma) {
    const ArquivoIni ini(QDir(pastaPrograma).filePath(QStringLiteral("Configuracoes.ini")));
    const QString secao = QStringLiteral("Atualizacao");
    ConfigAtualizacao c;
    const int porta = ini.ler(secao, QStringLiteral("Porta"), QStringLiteral("21")).toInt();
    const QString usuario = ini.ler(secao, QStringLiteral("Usuario"));
    const auto senha = [&](const char* chave) {
        const QString gravada = ini.ler(secao, QLatin1String(chave));
        try {
            // A password that can't be deciphered is logged and left empty, so the other settings
            // still load.
            return decifrarSegredo(gravada);
        } catch (const std::exception& e) {
            GravaLog(QStringLiteral("Senha do servidor de atualização ilegível: ") + mensagemDe(e));
            return QString();
        }
    };
    c.contaA = {ini.ler(secao, QStringLiteral("HostA")), porta, usuario, senha("SenhaA")};
    c.contaB = {ini.ler(secao, QStringLiteral("HostB")), porta, usuario, senha("SenhaB")};
    const QString chave = ini.ler(secao, QStringLiteral("ChavePublica"), QStringLiteral("atualizacao.pem"));
    // filePath leaves an absolute name as it is, so the key may lie outside the program folder.
    c.chavePublica = QDir(pastaPrograma).filePath(chave);
    return c;
}

const http::ContaFtp& ConfigAtualizacao::conta(const QString& versaoLocal) const {
    return buildsContaA().contains(versaoLocal.trimmed()) ? contaA : contaB;
}

// A missing file gives empty text, which versaoDoIni turns into no value.
QString textoVersaoDoIni(const QString& arquivo) {
    if (!QFileInfo(arquivo).isFile())
        return {};
    return ArquivoIni(arquivo).ler(QStringLiteral("version"), QStringLiteral("number")).trimmed();
}

std::optional<Versao> versaoDoIni(const QString& arquivo) {
    const QString texto = textoVersaoDoIni(arquivo);
    if (texto.isEmpty())
        return std::nullopt;
    return Versao::ler(texto);
}

// Checks a SHA-256 signature over the whole of `dados` with the PEM public key in `arquivoChave`.
// A missing or unreadable key also gives false, so without a key no package is accepted; `motivo`,
// when given, receives the reason.
bool assinaturaValida(const QByteArray& dados, const QByteArray& assinatura, const QString& arquivoChave,
                      QString* motivo) {
    const auto falha = [motivo](const QString& m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    QFile f(arquivoChave);
    if (!f.open(QIODevice::ReadOnly))
        return falha(
            QStringLiteral("a chave pública da atualização (%1) não foi encontrada").arg(arquivoChave));
    const QByteArray pem = f.readAll();
    // The BIO reads from the memory of `pem` without copying it, so `pem` must live longer; being
    // declared first, it is destroyed last. The smart pointers free the OpenSSL objects on each
    // return.
    std::unique_ptr<BIO, int (*)(BIO*)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> chave(
        PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    if (!chave)
        return falha(QStringLiteral("a chave pública da atualização não pode ser lida"));
    // A Base64 text is taken as such; anything else as the raw signature.
    QByteArray bruta = assinatura;
    // Aborting on errors makes raw signature bytes fail to decode; the default would skip the
    // foreign characters and return something else. The trim takes off the line break that ends a
    // text file.
    if (const auto b =
            QByteArray::fromBase64Encoding(assinatura.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        b && !b.decoded.isEmpty())
        bruta = b.decoded;
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Only 1 means success. OpenSSL returns 0 for a signature that does not match and may return a
    // negative value for other errors, so a test for nonzero would accept those.
    if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, chave.get()) != 1 ||
        EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(bruta.constData()),
                         size_t(bruta.size()), reinterpret_cast<const unsigned char*>(dados.constData()),
                         size_t(dados.size())) != 1)
        return falha(QStringLiteral("a assinatura do pacote não confere"));
    return true;
}

// Works in phases: check the names and sizes, extract aside, move the old programs to their backup
// names, move the new files in. Until extraction ends no program file has changed, so an error
// needs no undoing; after that, desfazer runs before each throw. Neither signature nor version is
// tested here, so conferirPacote must have run before.
void instalarPacote(const QString& pacote, const QString& pasta) {
    const ZipLeitura zip = abrirZip(pacote, kLimitesPrograma);
    const qint64 n = zip.entradas();
    if (n <= 0)
        throw Erro(QStringLiteral("O pacote de atualização está vazio."));
    // Kept in the order of the zip, so nomes[i] belongs to entry i. All names are checked before
    // the first file is written.
    QStringList nomes;
    for (qint64 i = 0; i < n; ++i) {
        const QString nome = zip.nome(i);
        if (!caminhoSeguro(nome))
            throw Erro(QStringLiteral(
                           "O pacote de atualização foi recusado: a entrada \"%1\" sai da pasta do programa.")
                           .arg(nome));
        nomes << nome;
    }
    zip.conferirTamanhos();
    // The programs the package brings; without the main one it is not an update of this program, and the
    // program files must not go to their backup names.
    const QDir dir(pasta);
    QList<std::pair<QString, QString>> programas; // the program file here, its backup name
    for (const ProgramaAtualizado& p : kProgramas) {
        const QString nome = QLatin1String(p.nome);
        // Compares the whole entry name, so the program must lie at the root of the package:
        // "ORTAGA" counts, "bin/Ortaga" does not.
        const bool noPacote = std::any_of(nomes.cbegin(), nomes.cend(), [&](const QString& e) {
            return e.compare(nome, Qt::CaseInsensitive) == 0;
        });
        if (!noPacote) {
            if (p.obrigatorio)
                throw Erro(QStringLiteral("O pacote de atualização foi recusado: ele não traz o programa %1.")
                               .arg(nome));
            continue;
        }
        // The name as written is tried first, then its lower-case form. With neither on disk there
        // is nothing to keep, and the installation goes on without a backup.
        for (const QString& local : {nome, nome.toLower()})
            if (QFileInfo(dir.filePath(local)).isFile()) {
                programas.append({local, QLatin1String(p.backup)});
                break;
            }
    }
    // An updated file keeps the rights of the one it replaces (a program renamed to its backup name counts);
    // a new one gets the folder's usual rights, executable only when the package marks it.
    // (Only the mode bits: the "User" flags say what this process may do, not what the file holds.)
    const QFileDevice::Permissions doProcesso =
        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // Asked during extraction, while the old files are still in their places; after the renames it
    // would find them gone. An entry "Ortaga" over a local "ortaga" takes the rights of "ortaga"
    // through the second case.
    const auto direitos = [&](qint64 i, const QString& nome) -> QFileDevice::Permissions {
        if (const QFileInfo atual(dir.filePath(nome)); atual.isFile())
            return atual.permissions() & ~doProcesso;
        for (const auto& [local, backup] : std::as_const(programas))
            if (local.compare(nome, Qt::CaseInsensitive) == 0)
                return QFileInfo(dir.filePath(local)).permissions() & ~doProcesso;
        return direitosNovos(pasta, zip.executavel(i));
    };
    // Everything is extracted aside first: a package that can't be read touches nothing.
    const QString lado = dir.filePath(QStringLiteral(".atualizacao"));
    QDir(lado).removeRecursively();
    // Removes the side folder at the normal end and on an exception alike; the line before clears
    // what an interrupted run left.
    const auto limparLado = qScopeGuard([&] { QDir(lado).removeRecursively(); });
    QStringList arquivos;
    for (qint64 i = 0; i < n; ++i) {
        const QString& nome = nomes[int(i)];
        // The signed version is read from the package, not installed.
        if (nome.endsWith(QLatin1Char('/')) || nome == QLatin1String(ArquivoVersaoPacote))
            continue;
        const QString destino = QDir(lado).filePath(nome);
        QDir().mkpath(QFileInfo(destino).absolutePath());
        QFile f(destino);
        const QByteArray dados = zip.ler(i);
        if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
            throw Erro(QStringLiteral("Não foi possível extrair %1: %2").arg(nome, f.errorString()));
        f.close();
        // The rights are set on the copy aside and travel with the rename, so a program does not
        // stand in its place without its execute right.
        if (!QFile::setPermissions(destino, direitos(i, nome)))
            throw Erro(QStringLiteral("Não foi possível extrair %1: os direitos do arquivo não puderam ser "
                                      "definidos.")
                           .arg(nome));
        arquivos << nome;
    }
    // The program files go to their backup names, then the new files take their places; on any failure the
    // new files already placed are removed and the program files come back.
    QList<std::pair<QString, QString>> guardados;
    QStringList postos;
    QList<std::pair<QString, QString>> substituidos; // target, its copy aside
    // QFile::rename does not overwrite, so the new files must be removed before the old ones can
    // return. Folders created on the way stay.
    const auto desfazer = [&] {
        for (const QString& p : postos)
            QFile::remove(dir.filePath(p));
        for (const auto& [alvo, copia] : substituidos)
            QFile::rename(copia, alvo);
        for (const auto& [original, backup] : guardados)
            QFile::rename(dir.filePath(backup), dir.filePath(original));
    };
    for (const auto& [original, backup] : programas) {
        // The backup of an earlier update has to go first, since the rename refuses an existing
        // target. The program is renamed and not written over, because the file of a running
        // program can usually be moved but not rewritten.
        QFile::remove(dir.filePath(backup));
        if (!QFile::rename(dir.filePath(original), dir.filePath(backup))) {
            desfazer();
            throw Erro(QStringLiteral("Não foi possível guardar %1 como %2.").arg(original, backup));
        }
        guardados.append({original, backup});
    }
    // Holds the replaced files, under their relative paths, until all new ones are in place.
    const QString copias = dir.filePath(QStringLiteral(".atualizacao-anterior"));
    QDir(copias).removeRecursively();
    for (const QString& nome : std::as_const(arquivos)) {
        const QString alvo = dir.filePath(nome);
        QDir().mkpath(QFileInfo(alvo).absolutePath());
        // A program already moved to its backup name is no longer found here; it comes back
        // through `guardados` instead.
        if (QFileInfo(alvo).isFile()) {
            const QString copia = QDir(copias).filePath(nome);
            QDir().mkpath(QFileInfo(copia).absolutePath());
            if (!QFile::rename(alvo, copia)) {
                desfazer();
                throw Erro(QStringLiteral("Não foi possível substituir %1.").arg(nome));
            }
            // Noted before the new file moves in, so that a failure of that move brings this copy
            // back.
            substituidos.append({alvo, copia});
        }
        if (!QFile::rename(QDir(lado).filePath(nome), alvo)) {
            // Must come before the folder of copies is removed, since it takes the old files out
            // of it.
            desfazer();
            QDir(copias).removeRecursively();
            throw Erro(QStringLiteral("Não foi possível instalar %1.").arg(nome));
        }
        postos << nome;
    }
    QDir(copias).removeRecursively();
}

AtualizadorPrograma::AtualizadorPrograma(QString pastaPrograma, http::ContaFtp conta, QString chavePublica)
    : m_pasta(std::move(pastaPrograma)), m_conta(std::move(conta)), m_chave(std::move(chavePublica)) {}

QString AtualizadorPrograma::arquivo(const QString& nome) const {
    return QDir(m_pasta).filePath(nome);
}

Versao AtualizadorPrograma::versaoPublicada() {
    if (!m_conta.configurada())
        throw Erro(QStringLiteral("O servidor de atualização não está configurado."));
    const QString local = arquivo(QStringLiteral("versionFTP.ini"));
    // Removed first, so that a failed download can't leave an earlier version to be read as the
    // current one.
    QFile::remove(local);
    baixar(m_conta, QStringLiteral("autoupdate/versionFTP.ini"), local, progresso,
           QStringLiteral("Procurando atualização"), kTempoVersaoMs);
    const auto v = versaoDoIni(local);
    // A missing or broken version is a failure to report, never "the latest version".
    if (!v)
        throw Erro(QStringLiteral("A versão publicada no servidor de atualização não pode ser lida."));
    return *v;
}

// False means either that nothing newer is published or that the newer package was refused; in the
// second case m_recusa holds the reason. An Erro from versaoPublicada, such as a failed
// connection, passes to the caller.
bool AtualizadorPrograma::haNovaVersao(const QString& versaoLocal) {
    m_recusa.clear();
    m_conferido = false;
    const auto local = Versao::ler(versaoLocal);
    if (!(versaoPublicada() > local.value_or(Versao{{0, 0, 0, 0}})))
        return false;
    // Offered only once its package is here and verified: one that can't be is logged, never offered.
    try {
        baixarPacote();
        // The published number only led to the download; this looks at the version inside the
        // package as well.
        conferirPacote(versaoLocal);
    } catch (const Erro& e) {
        m_recusa = e.mensagem();
        GravaLog(QStringLiteral("Atualização publicada não oferecida: ") + m_recusa);
        QFile::remove(arquivo(QStringLiteral("update.zip")));
        QFile::remove(arquivo(QStringLiteral("update.zip.sig")));
        return false;
    }
    // Set last, after both steps worked. It makes limparSobras keep the package and lets atualizar
    // skip a second download.
    m_conferido = true;
    return true;
}

void AtualizadorPrograma::limparSobras() {
    // QFile::remove just returns false for a file that is not there, so the names need no test.
    for (const char* nome :
         {"update.zip", "update.zip.sig", "OrtagaBackup", "Quespel", "scriptUBD.txt", "IBPT/ibpt.ini"}) {
        // The package just verified by haNovaVersao is what is about to be installed.
        if (m_conferido && QLatin1String(nome).startsWith(QLatin1String("update.zip")))
            continue;
        QFile::remove(arquivo(QLatin1String(nome)));
    }
}

// atualizar writes versionLocal.ini after installing, so the two versions differ while the old
// program is still running, and its backups stay. They are compared as text. True means that at
// least one file was removed.
bool limparAtualizacaoConcluida(const QString& pastaPrograma, const QString& versaoEmUso) {
    const QString instalada =
        textoVersaoDoIni(QDir(pastaPrograma).filePath(QStringLiteral("versionLocal.ini")));
    if (instalada.isEmpty() || instalada != versaoEmUso.trimmed())
        return false;
    bool algum = false;
    // The removal stands to the left of ||, so each file is tried even after one has been removed.
    for (const char* nome : {"update.zip", "update.zip.sig", "versionFTP.ini", "OrtagaBackup", "Quespel"})
        algum = QFile::remove(QDir(pastaPrograma).filePath(QLatin1String(nome))) || algum;
    return algum;
}

// The signature covers the whole zip, this version entry included, so the number counts only after
// assinaturaValida has accepted the file; conferirPacote keeps that order.
Versao versaoDoPacote(const QString& pacote) {
    const ZipLeitura zip = abrirZip(pacote, kLimitesPrograma);
    for (qint64 i = 0; i < zip.entradas(); ++i)
        if (zip.nome(i) == QLatin1String(ArquivoVersaoPacote)) {
            const QString texto = ArquivoIni::deTexto(QString::fromUtf8(zip.ler(i)))
                                      .ler(QStringLiteral("version"), QStringLiteral("number"))
                                      .trimmed();
            if (const auto v = Versao::ler(texto); v && !texto.isEmpty())
                return *v;
            throw Erro(QStringLiteral("O pacote de atualização foi recusado: a versão \"%1\" do seu %2 não é "
                                      "válida.")
                           .arg(texto, QLatin1String(ArquivoVersaoPacote)));
        }
    // A package of the older format carries no version of its own: its version file is not signed.
    throw Erro(
        QStringLiteral("O pacote de atualização foi recusado: ele não traz a sua versão assinada (%1). "
                       "O servidor de atualização publica um pacote do formato antigo; entre em contato "
                       "com o suporte técnico.")
            .arg(QLatin1String(ArquivoVersaoPacote)));
}

void AtualizadorPrograma::baixarPacote() {
    const QString etapa = QStringLiteral("Baixando atualização");
    const QString pacote = arquivo(QStringLiteral("update.zip")),
                  assinatura = arquivo(QStringLiteral("update.zip.sig"));
    // Both leftovers go before the download, so an old signature can't stand beside a new package.
    QFile::remove(pacote);
    QFile::remove(assinatura);
    if (progresso)
        progresso(etapa, 0);
    baixar(m_conta, QStringLiteral("autoupdate/update.zip"), pacote, progresso, etapa);
    try {
        // No progress is passed on: a second file would send the bar back after the package had
        // reached 100.
        baixar(m_conta, QStringLiteral("autoupdate/update.zip.sig"), assinatura, {}, etapa, kTempoPacoteMs,
               QStringLiteral("O pacote de atualização foi recusado: ele não está assinado (o servidor de "
                              "atualização não tem update.zip.sig)."));
    } catch (...) {
        // Without its signature the package is not left behind; the bare throw passes the original
        // error on.
        QFile::remove(pacote);
        throw;
    }
}

// Checks in a fixed order: the signature, the version inside, then that version against the one in
// use. A refusal removes the package, so the next atualizar has to download it again. The result
// is the signed version, which atualizar records.
Versao AtualizadorPrograma::conferirPacote(const QString& versaoEmUso) {
    const QString pacote = arquivo(QStringLiteral("update.zip")),
                  assinatura = arquivo(QStringLiteral("update.zip.sig"));
    const auto recusar = [&](const QString& motivo) {
        QFile::remove(pacote);
        throw Erro(motivo);
    };
    {
        // The inner block closes both files before the package is opened again as a zip.
        QFile p(pacote), s(assinatura);
        if (!p.open(QIODevice::ReadOnly) || !s.open(QIODevice::ReadOnly))
            throw Erro(QStringLiteral("O pacote de atualização não pode ser lido."));
        QString motivo;
        // Code from the network runs only when the shop's key vouches for it.
        if (!assinaturaValida(p.readAll(), s.readAll(), m_chave, &motivo))
            recusar(QStringLiteral("A atualização foi recusada: ") + motivo + QLatin1Char('.'));
    }
    // The version that counts is the one signed inside the package: an older package published again under a
    // newer version file would otherwise install and pass for the newer one.
    Versao versao;
    try {
        versao = versaoDoPacote(pacote);
    } catch (const Erro& e) {
        // recusar throws in each case, so past this block `versao` is the one read from the
        // package.
        recusar(e.mensagem());
    }
    const Versao emUso = Versao::ler(versaoEmUso).value_or(Versao{{0, 0, 0, 0}});
    // An equal version is refused too, not just an older one.
    if (!(versao > emUso))
        recusar(QStringLiteral("O pacote de atualização foi recusado: a sua versão %1 não é mais nova que a "
                               "versão em uso %2.")
                    .arg(versao.texto(), emUso.texto()));
    return versao;
}

// Downloads if needed, verifies, installs and then records the version. versionLocal.ini comes
// after the installation, so a failed one leaves the old number there.
void AtualizadorPrograma::atualizar(const QString& versaoEmUso) {
    const auto avancar = [this](const QString& etapa, int valor) {
        if (progresso)
            progresso(etapa, valor);
    };
    const QString pacote = arquivo(QStringLiteral("update.zip"));
    // The package verified when it was offered is verified again where it lies; otherwise it comes now.
    if (!m_conferido || !QFile::exists(pacote) || !QFile::exists(arquivo(QStringLiteral("update.zip.sig"))))
        baixarPacote();
    // Cleared before the check, so that after a failure the next call downloads the package again.
    m_conferido = false;
    const Versao versao = conferirPacote(versaoEmUso);
    avancar(QStringLiteral("Instalando atualização"), 80);
    instalarPacote(pacote, m_pasta);
    ArquivoIni ini(arquivo(QStringLiteral("versionLocal.ini")));
    // The signed version from the package is recorded, not the number in versionFTP.ini.
    ini.escrever(QStringLiteral("version"), QStringLiteral("number"), versao.texto());
    if (!ini.gravar())
        throw Erro(QStringLiteral("Não foi possível gravar versionLocal.ini."));
    avancar(QStringLiteral("Pronto!"), 100);
}

AtualizadorIBPT::AtualizadorIBPT(Conexao& conexao, QString pastaPrograma, http::ContaFtp conta)
    : m_conexao(conexao), m_pasta(std::move(pastaPrograma)), m_conta(std::move(conta)) {}

QString AtualizadorIBPT::versaoLocal() {
    return TabelasFiscais(m_conexao).versaoIBPT();
}

QString AtualizadorIBPT::versaoPublicada() {
    if (!m_conta.configurada())
        throw Erro(QStringLiteral("O servidor de atualização não está configurado."));
    const QString pasta = QDir(m_pasta).filePath(QStringLiteral("IBPT"));
    QDir().mkpath(pasta);
    const QString local = QDir(pasta).filePath(QStringLiteral("IBPT.ini"));
    QFile::remove(local);
    baixar(m_conta, QStringLiteral("autoupdate/ibpt/IBPT.ini"), local, progresso,
           QStringLiteral("Procurando atualização"), kTempoVersaoMs);
    // Kept for atualizar, which builds the name of the CSV file from it.
    m_publicada = textoVersaoDoIni(local);
    if (m_publicada.isEmpty())
        throw Erro(QStringLiteral("A versão publicada da tabela IBPT não pode ser lida."));
    return m_publicada;
}

bool AtualizadorIBPT::haNovaVersao(const QString& local) {
    // Any difference counts, not just a higher number: the versions are compared as text, so a
    // table published again under an earlier label is offered too.
    return versaoPublicada() != local.trimmed();
}

void AtualizadorIBPT::atualizar(const QString& ufEmpresa) {
    // Lets atualizar be called without haNovaVersao before it; otherwise the version already read
    // is used.
    if (m_publicada.isEmpty())
        versaoPublicada();
    // The version names the file: it must be a plain name, never a path.
    if (!caminhoSeguro(m_publicada) || m_publicada.contains(QLatin1Char('/')))
        throw Erro(QStringLiteral("A versão publicada da tabela IBPT é inválida."));
    const QString pasta = QDir(m_pasta).filePath(QStringLiteral("IBPT"));
    const QString pacote = QDir(pasta).filePath(QStringLiteral("IBPT.zip"));
    if (progresso)
        progresso(QStringLiteral("Baixando atualização"), 0);
    baixar(m_conta, QStringLiteral("autoupdate/ibpt/ibpt.zip"), pacote, progresso,
           QStringLiteral("Baixando atualização"));
    // With the state " sp " and the version "24A" the name is TabelaIBPTaxSP24A.csv. The package
    // must hold a file of that name for the company's state.
    const QString nome =
        QStringLiteral("TabelaIBPTax") + ufEmpresa.trimmed().toUpper() + m_publicada + QStringLiteral(".csv");
    const ZipLeitura zip = abrirZip(pacote, kLimitesTabela);
    const qint64 i = zip.localizar(nome);
    if (i < 0)
        throw Erro(QStringLiteral("O pacote da tabela IBPT não tem o arquivo %1.").arg(nome));
    const QByteArray dados = zip.ler(i);
    const QString csv = QDir(pasta).filePath(nome);
    // Writes to a temporary file that takes the final name at commit, so a failed write leaves an
    // earlier CSV as it was.
    QSaveFile f(csv);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar %1.").arg(csv));
    if (progresso)
        progresso(QStringLiteral("Atualizando tabela"), 50);
    const ResultadoImportacao r = TabelasFiscais(m_conexao).importarIBPT(csv, ufEmpresa.trimmed().toUpper());
    if (!r.importado())
        throw Erro(r.mensagem());
    if (progresso)
        progresso(QStringLiteral("Pronto!"), 100);
}

AtualizadorFornecedores::AtualizadorFornecedores(Conexao& conexao, QString pastaPrograma,
                                                 http::ContaFtp conta)
    : m_conexao(conexao), m_pasta(std::move(pastaPrograma)), m_conta(std::move(conta)) {}

// Leaves fornecedorFTP.ini on disk, where atualizar reads the version to record. `publicada` is
// filled even when the answer is false.
bool AtualizadorFornecedores::haNovaVersao(QString* publicada) {
    if (!m_conta.configurada())
        throw Erro(QStringLiteral("O servidor de atualização não está configurado."));
    const QString remoto = QDir(m_pasta).filePath(QStringLiteral("fornecedorFTP.ini"));
    QFile::remove(remoto);
    baixar(m_conta, QStringLiteral("autoupdate/planilha/fornecedorFTP.ini"), remoto, progresso,
           QStringLiteral("Procurando atualização"), kTempoVersaoMs);
    const auto versao = versaoDoIni(remoto);
    if (!versao)
        throw Erro(QStringLiteral("A versão publicada da tabela de fornecedores não pode ser lida."));
    if (publicada)
        *publicada = textoVersaoDoIni(remoto);
    const auto local = versaoDoIni(QDir(m_pasta).filePath(QStringLiteral("fornecedorLocal.ini")));
    return *versao > local.value_or(Versao{{0, 0, 0, 0}});
}

// haNovaVersao has to run before this: the version recorded at the end comes from the
// fornecedorFTP.ini it downloaded, which is not fetched here.
void AtualizadorFornecedores::atualizar() {
    const QString pasta = QDir(m_pasta).filePath(QStringLiteral("planilha"));
    QDir().mkpath(pasta);
    const QString pacote = QDir(pasta).filePath(QStringLiteral("fornecedores.zip"));
    if (progresso)
        progresso(QStringLiteral("Baixando atualização"), 0);
    baixar(m_conta, QStringLiteral("autoupdate/planilha/fornecedores.zip"), pacote, progresso,
           QStringLiteral("Baixando atualização"));
    if (progresso)
        progresso(QStringLiteral("Atualizando tabela"), 50);
    importarPacote(pacote);
    // Written after the import, so an import that throws leaves the old number and the table is
    // offered again.
    ArquivoIni ini(QDir(m_pasta).filePath(QStringLiteral("fornecedorLocal.ini")));
    ini.escrever(QStringLiteral("version"), QStringLiteral("number"),
                 textoVersaoDoIni(QDir(m_pasta).filePath(QStringLiteral("fornecedorFTP.ini"))));
    if (!ini.gravar())
        throw Erro(QStringLiteral("Não foi possível gravar fornecedorLocal.ini."));
    if (progresso)
        progresso(QStringLiteral("Pronto!"), 100);
}

// Replaces the whole table: the DELETE and the inserts share one Transacao, committed after the
// last row, and an error on the way skips the commit. Codes start at 1 and run on across the
// files, so the returned value is also the number of rows inserted.
int AtualizadorFornecedores::importarPacote(const QString& pacote) {
    const ZipLeitura zip = abrirZip(pacote, kLimitesTabela);
    const qint64 n = zip.entradas();
    Transacao tr(m_conexao);
    m_conexao.executar(QStringLiteral("DELETE FROM FORNECEDOR"));
    int codigo = 0;
    for (qint64 i = 0; i < n; ++i) {
        const QString nome = zip.nome(i);
        // Only the last part of the entry name is looked at, so the CSV files may lie in folders
        // inside the zip.
        const QString arquivo = QFileInfo(nome).fileName();
        if (!arquivo.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
            continue;
        // The state comes from the first two letters of the file name: "sp_lista.csv" gives SP to
        // all its rows.
        const QString uf = arquivo.left(2).toUpper();
        // An empty file is passed over; the other files still count.
        const QStringList linhas = textoArquivo(zip.ler(i)).split(QLatin1Char('\n'));
        for (qsizetype l = 1; l < linhas.size(); ++l) {
            // Also takes off the carriage return that Windows line ends leave after the split.
            const QString linha = linhas[l].trimmed();
            if (linha.isEmpty())
                continue;
            const QStringList c = camposCsv(linha, QLatin1Char(','));
            // Index 6 is the highest one read below, hence seven fields; further ones are ignored.
            // The message counts lines from 1 with the heading included, as a text editor shows
            // them.
            if (c.size() < 7)
                throw Erro(QStringLiteral("Linha %1 de %2 com %3 campo(s); são necessários 7.")
                               .arg(l + 1)
                               .arg(arquivo)
                               .arg(c.size()));
            // A lone "-" in the file stands for no value and becomes empty text, while a dash
            // inside a longer value stays.
            const auto campo = [&c](int k) {
                const QString t = c[k].trimmed();
                return t == QLatin1String("-") ? QString() : t;
            };
            // Longer texts are cut, not refused: SITE at 60 characters, CONTATO at 30, the other
            // cut fields at 100. The field at index 2 is not stored.
            m_conexao.executar(
                QStringLiteral("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE, FONE, EMAIL, SITE, "
                               "CONTATO, UF) VALUES (:C, :N, :CI, :F, :E, :S, :CO, :UF)"),
                {{QStringLiteral(":C"), ++codigo},
                 {QStringLiteral(":N"), c[0].trimmed().toUpper().left(100)},
                 {QStringLiteral(":CI"), c[1].trimmed().toUpper().left(100)},
                 {QStringLiteral(":F"), c[3].trimmed().left(100)},
                 {QStringLiteral(":E"), campo(4).left(100)},
                 {QStringLiteral(":S"), campo(5).left(60)},
                 {QStringLiteral(":CO"), campo(6).toUpper().left(30)},
                 {QStringLiteral(":UF"), uf}});
        }
    }
    tr.commit();
    return codigo;
}

} // namespace ortaga::admin
