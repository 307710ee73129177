#pragma once

#include "Currency.h"
#include "uDefault.h"

#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QStringList>

#include <initializer_list>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// What the editors of a return (sales or purchases) share: the document's number and its import, the date
// and observation, the item grid with its editable columns, the total and the count of items; F2 saves, F3
// finishes, Ctrl+Delete deletes the current item, Enter walks the grid's columns. A view opens it all
// read-only. The side gives its header fields, its rows and the service's calls.
class TfrmEdicaoDevolucao : public TfrmDefault {
    Q_OBJECT
public:
    QPushButton* btnImporta;
    QLineEdit* edtData;
    QLineEdit* edtObservacao;
    QLabel* lblTotal;
    QLabel* lblItens;
    QTableWidget* grid;
    QPushButton* btnGravar;
    QPushButton* btnFinalizar;
    QPushButton* btnSair;

    ~TfrmEdicaoDevolucao() override;

    void btnImportaClick();
    void btnGravarClick();
    virtual void btnFinalizarClick() = 0;

protected:
    struct Modelo {
        const char* nome; // the window's object name
        QString titulo;   // window title
        QString confirmacaoSaida;
        const char* nomeNumero; // the document number's field
        QString textoImporta;   // the import button
        int tamanhoObservacao = 50;
        QStringList colunas;     // the item grid's titles
        int colunaElastica = 0;  // stretched with the window
        QList<int> editaveis;    // the columns the user types in
        int colunaImportada = 0; // current after an import
        QString textoGravar;
        QString textoSair;
    };

    // The derived window lays out its header in `m_layout` (before the grid) and calls concluir().
    TfrmEdicaoDevolucao(ortaga::Contexto& contexto, const Modelo& modelo, bool visualizar, QWidget* parent);
    // Read-only for a view (with the side's `campos`), the return shown, the focus on the number.
    void concluir(std::initializer_list<QWidget*> campos);
    void mostrar();

    virtual void mostrarCabecalho() = 0;
    virtual void lerCabecalho() = 0;
    virtual ortaga::Currency total() const = 0;
    // The items read again, as the grid's rows.
    virtual QList<QStringList> carregarItens() = 0;
    // Imports document `numero` and reads the return again; the refusal, or empty.
    virtual QString importar(const QString& numero) = 0;
    virtual void gravar() = 0;
    virtual void excluirItem(int linha) = 0;
    // An editable cell of row `linha` was typed in; the refusal, or empty.
    virtual QString alterarLinha(int linha) = 0;
    bool semItens() const;

    QLineEdit* m_numero;
    QVBoxLayout* m_layout;
    bool m_visualizar;

private:
    void excluirLinha();
    void linhaAlterada(int linha);

    Modelo m_modelo;
    bool m_mostrando = false;
};

// The editor over one side's service: the return and its items read, imported, saved and deleted through
// `Servico`; the side gives its header and the texts of an item's row.
template <class Servico, class Devolucao, class Item> class EdicaoDevolucaoDe : public TfrmEdicaoDevolucao {
public:
    const Devolucao& devolucao() const { return m_dev; }

protected:
    EdicaoDevolucaoDe(ortaga::Contexto& contexto, const Modelo& modelo, const Devolucao& devolucao,
                      bool visualizar, QWidget* parent)
        : TfrmEdicaoDevolucao(contexto, modelo, visualizar, parent),
          m_servico(contexto.template servico<Servico>()), m_dev(devolucao) {}

    virtual QStringList textos(const Item& i) const = 0;
    // After an import the return is read again; the side may take its typed header back.
    virtual void aposImportar() {}

    // The date typed (when valid) and the observation in upper case.
    void lerDataObservacao() {
        const QDate digitada = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
        if (digitada.isValid())
            m_dev.data = digitada;
        m_dev.observacao = edtObservacao->text().toUpper();
    }
    void mostrarDataObservacao() {
        edtData->setText(m_dev.data.toString(QStringLiteral("dd/MM/yyyy")));
        edtObservacao->setText(m_dev.observacao);
    }

    ortaga::Currency total() const override { return m_dev.total; }
    QList<QStringList> carregarItens() override {
        m_itens = m_dev.codigo ? m_servico.itens(m_dev.codigo) : QList<Item>();
        QList<QStringList> linhas;
        for (const Item& i : m_itens)
            linhas << textos(i);
        return linhas;
    }
    QString importar(const QString& numero) override {
        const QString recusa = m_servico.importar(m_dev, numero);
        if (!recusa.isEmpty())
            return recusa;
        if (const auto lida = m_servico.ler(m_dev.codigo)) {
            m_dev = *lida;
            aposImportar();
        }
        return QString();
    }
    void gravar() override { m_servico.gravar(m_dev); }
    void excluirItem(int linha) override { m_servico.excluirItem(m_dev, m_itens[linha].codigo); }

    Servico& m_servico;
    Devolucao m_dev;
    QList<Item> m_itens;
};
