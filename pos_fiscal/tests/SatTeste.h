#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>

// The stand-in SAT library of the tests, copied into an allowed folder and driven through the same loaded
// instance the SAT component uses: programmed answers ("$S" is the session received) and the calls made.
namespace ortaga::test {

inline const QString kChaveSat = QStringLiteral("35240507345182000181590001234560001236543237");
inline const QString kChaveCancSat = QStringLiteral("35240507345182000181590001234560001241122333");

inline QByteArray exemploSat(const char* nome) {
    QFile f(QStringLiteral(ORTAGA_SAT_DADOS "/%1").arg(QLatin1String(nome)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The device's answer to an accepted sale carrying the sample CF-e.
inline QString respostaVendaSat(const QString& sessao) {
    return sessao + QStringLiteral("|06000|0000|Emitido com sucesso + conteudo notas.|||") +
           QString::fromLatin1(exemploSat("cfe-sat-008.xml").toBase64()) +
           QStringLiteral("|20240510143000|CFe") + kChaveSat + QStringLiteral("|70.00||QRCODE");
}

// The device's answer to an accepted cancellation carrying the sample cancellation.
inline QString respostaCancelamentoSat(const QString& sessao) {
    return sessao +
           QStringLiteral("|07000|0000|Cupom cancelado com sucesso + conteudo CF-e-SAT cancelado.|||") +
           QString::fromLatin1(exemploSat("canc-sat-008.xml").toBase64()) +
           QStringLiteral("|20240510144512|CFe") + kChaveCancSat + QStringLiteral("|70.00||QRCODE");
}

struct DispositivoSatTeste {
    QString pasta, biblioteca;
    void* controle = nullptr;
    void (*programar)(const char*, const char*) = nullptr;
    const char* (*registro)() = nullptr;

    // Copies the library into `destino` (created, 0755) and opens it.
    void carregar(const QString& destino) {
        pasta = destino;
        ASSERT_TRUE(QDir().mkpath(pasta));
        for (QString p = pasta; p.size() > 1 && p != QDir::tempPath(); p = QFileInfo(p).path())
            ::chmod(QFile::encodeName(p).constData(), 0755);
        biblioteca = pasta + QStringLiteral("/libsat.so");
        QFile::remove(biblioteca);
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_SAT_DIR "/fake_sat_completa.so"), biblioteca));
        ::chmod(QFile::encodeName(biblioteca).constData(), 0755);
        controle = ::dlopen(QFile::encodeName(biblioteca).constData(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(controle, nullptr) << ::dlerror();
        programar =
            reinterpret_cast<void (*)(const char*, const char*)>(::dlsym(controle, "FakeSat_Programar"));
        registro = reinterpret_cast<const char* (*)()>(::dlsym(controle, "FakeSat_Registro"));
        reinterpret_cast<void (*)()>(::dlsym(controle, "FakeSat_Limpar"))();
    }
    ~DispositivoSatTeste() {
        if (controle)
            ::dlclose(controle);
    }
    void responde(const char* funcao, const QString& resposta) {
        programar(funcao, resposta.toUtf8().constData());
    }
    QString chamadas() const { return QString::fromUtf8(registro()); }
};

} // namespace ortaga::test
