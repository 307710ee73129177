#pragma once

#include "Conexao.h"

#include <QHash>
#include <QString>

namespace ortaga {

// Texts of the screens in other languages (TRADUTOR), kept by screen and widget name for the current
// language, when the company translates (EMPRESA.MULTI_IDIOMA "S").
class Traducoes {
public:
    // Width of the TRADUTOR name and text columns: names are kept and looked up cut to it.
    static constexpr int TamanhoNome = 50;

    explicit Traducoes(Conexao& conexao);

    // False also when the database has no company table yet.
    bool multiIdioma(int empresa);
    // The first language by description; 0 when there is none.
    int idiomaAtual();
    // The filled-in translations of a screen, by widget name.
    QHash<QString, QString> textos(const QString& tela, int idioma);
    // Records a widget's Portuguese text for translation, unless it is already recorded or blank.
    void cadastrar(const QString& tela, const QString& objeto, const QString& valor, int idioma);

private:
    Conexao& m_conexao;
};

} // namespace ortaga
