// The engine's folder of the program: test programs and terminals that start at the same moment on a fresh
// folder all find it ready, whoever of them puts each link in place.
#include "FirebirdEmbutido.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace ortaga;

namespace {

// Starts `n` children that prepare `pasta` together the moment the pipe closes; the exit codes they gave.
std::vector<int> prepararJuntos(const QString& pasta, int n) {
    int cano[2];
    EXPECT_EQ(pipe(cano), 0);
    std::vector<pid_t> filhos;
    for (int i = 0; i < n; ++i) {
        const pid_t p = fork();
        if (p == 0) {
            close(cano[1]);
            char c;
            while (read(cano[0], &c, 1) > 0) {
            }
            _exit(prepararRaizFirebird(pasta) ? 0 : 1);
        }
        filhos.push_back(p);
    }
    close(cano[0]);
    close(cano[1]);
    std::vector<int> codigos;
    for (const pid_t p : filhos) {
        int estado = 0;
        waitpid(p, &estado, 0);
        codigos.push_back(WIFEXITED(estado) ? WEXITSTATUS(estado) : -1);
    }
    return codigos;
}

} // namespace

TEST(RaizFirebirdTest, VariosProcessosAoMesmoTempoNumaPastaNova) {
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    for (int rodada = 0; rodada < 20; ++rodada) {
        const QString pasta = QDir(raiz.path()).filePath(QStringLiteral("fb%1").arg(rodada));
        const std::vector<int> codigos = prepararJuntos(pasta, 12);
        for (size_t i = 0; i < codigos.size(); ++i)
            EXPECT_EQ(codigos[i], 0) << "rodada " << rodada << ", processo " << i;
        for (const char* nome : {"plugins", "intl", "firebird.msg"}) {
            const QFileInfo link(QDir(pasta).filePath(QString::fromLatin1(nome)));
            EXPECT_TRUE(link.isSymLink()) << nome;
            EXPECT_TRUE(link.exists()) << nome;
        }
        EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("firebird.conf"))));
        if (HasFailure())
            break;
    }
}
