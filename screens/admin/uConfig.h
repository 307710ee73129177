#pragma once

#include "ConfigSistema.h"
#include "Etiquetas.h"
#include "OrtaETQ.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QDoubleSpinBox;
class QSpinBox;

// How the program restarts itself after a save: the program hands it in through the context's services at
// start (it ends this instance without questions and starts the new one once this one has ended and let go of
// its single-instance lock); whoever opens a settings or terminals window passes it on. None in a context the
// program did not make: a window opened outside the program restarts nothing.
struct ReinicioPrograma {
    std::function<void()> reiniciar;
};

// Draws the label preview's panels with their sample texts and barcode.
class PreviewEtiqueta : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    std::vector<ortaga::admin::PainelPreview> paineis;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Settings ("Configurações"): the company's fiscal and sale settings, the weighing-scale barcode, the mail
// account and the label templates. Fiscal mode shows the fiscal pages by document kind; system mode the
// scale, labels and mail. A save checks the fiscal choices, writes everything in one transaction and restarts
// the program.
class TfrmConfig : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Fiscal, Sistema };
    TfrmConfig(Modo modo, std::shared_ptr<ortaga::admin::ConfiguracoesSistema> config,
               std::shared_ptr<ortaga::admin::Etiquetas> etiquetas, const QString& pastaPrograma,
               QWidget* parent = nullptr);

    QLabel* lblEmpresa;
    QTabWidget* pgcConfig;
    QTabWidget* pgcNFe;
    QTabWidget* pgcNFCe;
    QPushButton* btnSalvar;
    QPushButton* btnSair;
    QPushButton* btnVerificarValidade;
    // The widget of each setting, in camposConfig() order; the choose buttons of files and folders.
    std::vector<QWidget*> campos;
    std::vector<QPushButton*> botoesEscolha;

    // Labels page.
    QStackedWidget* stkEtiquetas;
    QTableWidget* gridEtiquetas;
    QPushButton* btnNovaEtiqueta;
    QPushButton* btnAlterarEtiqueta;
    QLineEdit* edtEtqDescricao;
    QDoubleSpinBox *edtEtqLargura, *edtEtqAltura, *edtEtqEsquerda, *edtEtqTopo;
    QSpinBox* edtEtqColunas;
    QDoubleSpinBox *edtEtqBarraAltura, *edtEtqBarraLargura, *edtEtqBarraFina;
    QComboBox* cbEtqPorta;
    QComboBox* cbEtqModelo;
    QComboBox* cbEtqDpi;
    QComboBox* cbEtqBackFeed;
    QTableWidget* gridCampos;
    QPushButton *btnAdicionarCampo, *btnExcluirCampo, *btnCancelarCampo, *btnGravarEtiqueta, *btnVisualizar,
        *btnImprimir;
    PreviewEtiqueta* preview;
    ortaga::etiqueta::OrtaETQ impressora;

    // Replaced by tests and by the main window: the restart after a save, the dialogs.
    std::function<void()> reiniciar;
    std::function<QString(const QString& titulo, const QString& pasta, const QString& filtro)>
        escolherArquivo;
    std::function<QString(const QString& inicio)> escolherPasta;
    std::function<QString()> pedirCopias;
    // The certificates of the A3 store offered by "Selecionar Certificado (A3)" (the token's by default).
    std::function<ortaga::fiscal::TListaCertificados()> lerCertificadosA3;
    // The PKCS#11 module of the A3 token ([Certificado] ModuloPKCS11 of Configuracoes.ini).
    QComboBox* cbModuloPKCS11 = nullptr;

    // "Aplicativo de Vendas" page (system mode): the web sales app's server, saved with the rest as a
    // complete set, and its "Testar conexão".
    QLineEdit* edtServidorApp;
    QLineEdit* edtDatabaseApp;
    QLineEdit* edtUsuarioApp;
    QLineEdit* edtSenhaApp;
    QPushButton* btnTestarApp;
    void btnTestarAppClick();

    QWidget* campo(ortaga::admin::PapelConfig papel) const;
    ortaga::admin::ConfigSistema valores() const;

    void btnSalvarClick();
    void btnSairClick();
    void tipoAplicativoEscolhido();
    void escolherCertificadoA1();
    void escolherCertificadoA3();
    // Stores the module in the box when it changed.
    void gravarModuloPKCS11();
    void btnVerificarValidadeClick();
    void btnNovaEtiquetaClick();
    void btnAlterarEtiquetaClick();
    void btnAdicionarCampoClick();
    void btnExcluirCampoClick();
    void btnCancelarCampoClick();
    void btnGravarEtiquetaClick();
    void btnVisualizarClick();
    void btnImprimirClick();
    bool editandoEtiqueta() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void montarModuloPKCS11(QFormLayout* form, QWidget* pai);
    void montarPaginas();
    void montarEtiquetas();
    void montarAplicativo();
    ortaga::admin::ConfigAplicativoWeb aplicativoEditado() const;
    void mostrar(const ortaga::admin::ConfigSistema& c);
    void aplicarPaginas(const ortaga::admin::PaginasFiscais& p);
    void travar(bool travado);
    void abrirListaEtiquetas();
    void mostrarEtiqueta(const ortaga::admin::Etiqueta& e,
                         const std::vector<ortaga::admin::CampoEtiqueta>& c);
    ortaga::admin::Etiqueta etiquetaEditada() const;
    std::vector<ortaga::admin::CampoEtiqueta> camposEditados() const;
    void adicionarLinhaCampo(const ortaga::admin::CampoEtiqueta& c);
    void gravarEtiqueta();
    void voltarParaLista();

    Modo m_modo;
    std::shared_ptr<ortaga::admin::ConfiguracoesSistema> m_config;
    std::shared_ptr<ortaga::admin::Etiquetas> m_etiquetas;
    QString m_pasta;
    ortaga::admin::ConfigSistema m_lido;
    ortaga::admin::ResumoEmpresa m_empresa;
    ortaga::admin::ConfigAplicativoWeb m_aplicativo;   // as stored
    std::vector<QWidget*> m_paginas;                   // by PaginaConfig
    std::optional<ortaga::admin::Etiqueta> m_etiqueta; // being edited
    std::vector<int> m_codigosCampos;                  // stored keys of the field rows
};
