-- Cash collections of the year on a range of customer and debtor accounts that the
-- company's 347 does not declare yet (procedure SPLstCompEfect of the company's
-- journal catalog).
-- Named parameters (the eight arguments of the call, in order):
--   cuentaini, cuentafin  the account range (text, the company's account length)
--   cenini, cenfin        the range of cost centres (text holding numbers)
--   nif                   one party's NIF, or a blank for every party
--   ejercicio             the fiscal year (text)
--   empresa               the company code
--   apli                  the application of the company's 347
-- A collection is a credit of a journal line of the year marked as cash (dia_efect
-- 'S') on an account of the range; its operation year is dia_ejerefect (missing:
-- the fiscal year). The collections of one party (the account's NIF) and operation
-- year are pending when together they exceed 6000 and no 347 row of the company for
-- that NIF carries a cash amount of that year.
-- Columns: nif, titulo, ejerefect, dia_fecha, dia_asien, dia_cuent, importe, total
-- (the party's pending total of that year), by NIF, year, date and entry.
WITH cobros AS (
    SELECT m.may_nif AS nif, m.may_titulo AS titulo,
           COALESCE(NULLIF(d.dia_ejerefect, 0), CAST(:ejercicio AS INTEGER)) AS ejerefect,
           d.dia_fecha, d.dia_asien, d.dia_lin, d.dia_cuent, d.dia_haber AS importe
    FROM diario d
    INNER JOIN mayor m ON m.may_cuenta = d.dia_cuent
    WHERE d.ejer = CAST(:ejercicio AS INTEGER)
      AND d.dia_cuent BETWEEN CAST(:cuentaini AS VARCHAR(12)) AND CAST(:cuentafin AS VARCHAR(12))
      AND COALESCE(d.dia_efect, '') = 'S'
      AND COALESCE(d.dia_haber, 0) <> 0
      AND COALESCE(d.dia_cen, 0) BETWEEN CAST(:cenini AS INTEGER) AND CAST(:cenfin AS INTEGER)
      AND COALESCE(m.may_nif, '') <> ''
      AND m.may_nif NOT LIKE 'CONTADO%'
      AND (TRIM(CAST(:nif AS VARCHAR(15))) = '' OR m.may_nif = TRIM(CAST(:nif AS VARCHAR(15))))
),
totales AS (
    SELECT nif, ejerefect, SUM(importe) AS total
    FROM cobros
    GROUP BY nif, ejerefect
    HAVING ROUND(CAST(SUM(importe) AS NUMERIC), 2) > 6000
)
SELECT c.nif, c.titulo, c.ejerefect, c.dia_fecha, c.dia_asien, c.dia_cuent, c.importe, t.total
FROM cobros c
INNER JOIN totales t ON t.nif = c.nif AND t.ejerefect = c.ejerefect
WHERE NOT EXISTS (
    SELECT 1 FROM modelos.mod347 x
    WHERE x.ano = CAST(:ejercicio AS INTEGER) AND x.apli = CAST(:apli AS VARCHAR(1)) AND x.emp = CAST(:empresa AS INTEGER)
      AND UPPER(x.b347_nif) = UPPER(c.nif) AND COALESCE(x.b347_impmet, 0) <> 0
      AND COALESCE(NULLIF(x.b347_metejer, 0), CAST(:ejercicio AS INTEGER)) = c.ejerefect
)
ORDER BY c.nif, c.ejerefect, c.dia_fecha, c.dia_asien, c.dia_lin
