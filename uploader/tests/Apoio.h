#pragma once

#include "LogEnvio.h"
#include "Programa.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace brelvando::teste {

// A program folder of its own for each test, with the uploader's log started afresh in it.
class PastaProgramaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_pasta.isValid());
        ortaga::definirPastaPrograma(m_pasta.path());
        TLog::reiniciar();
    }
    void TearDown() override {
        TLog::reiniciar();
        ortaga::definirPastaPrograma(QString());
    }
    QString pasta() const { return m_pasta.path(); }
    QString caminho(const QString& relativo) const { return QDir(m_pasta.path()).filePath(relativo); }

    // Every line of the uploader's log files of this folder.
    QStringList linhasLog() const {
        QStringList linhas;
        const QDir log(caminho(QStringLiteral("LOG")));
        for (const QString& n : log.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
            QFile f(log.filePath(n));
            if (f.open(QIODevice::ReadOnly))
                for (const QByteArray& l : f.readAll().split('\n'))
                    if (!l.trimmed().isEmpty())
                        linhas << QString::fromUtf8(l.trimmed());
        }
        return linhas;
    }
    QStringList linhasLogCom(const QString& trecho) const { return linhasLog().filter(trecho); }

    void escrever(const QString& relativo, const QByteArray& conteudo) const {
        const QString c = caminho(relativo);
        QDir().mkpath(QFileInfo(c).absolutePath());
        QFile f(c);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    }

private:
    QTemporaryDir m_pasta;
};

} // namespace brelvando::teste
