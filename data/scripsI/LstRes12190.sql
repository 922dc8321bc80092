-- Annual summary of model 190 (procedure SPLstRes12190 of the models' catalog): one
-- row per perceptor line (perceptor, key, subkey and, from payroll, employee code)
-- of the stored returns.
-- Named parameters (the seven of the call, all text):
--   empini, empfin   the company range
--   clave            the key ("A" to "L"), a blank for every key
--   ejer, apli       the fiscal year and the application
--   regimen          the payroll regime, only for the payroll application ("N")
--   usuario, admin   the user's code, and "1" when the user is the administrator: the
--                    companies the family's permissions bar to the user are left out
--   orden            "1" by NIF, "2" by name, within each company
-- Columns: emp, nifdec (the declarant), nif, nombre, clave, subclave, then the
-- totalled amounts dineraria, retencion, especie (in-kind valuation), ingcuenta
-- (payment on account on it), repercutido (payment passed on), and ejedev (year the
-- income accrued, as text, blank for the current one).
WITH r AS (
  SELECT m.emp, m.cif AS nifdec, m.b190_nif AS nif,
         TRIM(COALESCE(m.b190_ape1, '') || CASE WHEN COALESCE(m.b190_ape2, '') <> '' THEN ' ' || m.b190_ape2 ELSE '' END
              || CASE WHEN COALESCE(m.b190_nom, '') <> '' THEN ' ' || m.b190_nom ELSE '' END) AS nombre,
         m.b190_cla AS clave, m.b190_scla AS subclave,
         COALESCE(m.b190ertb, 0) AS dineraria, COALESCE(m.b190ertc, 0) AS retencion,
         COALESCE(m.b190ertbe, 0) AS especie, COALESCE(m.b190ertce, 0) AS ingcuenta, COALESCE(m.b190ertcr, 0) AS repercutido,
         CASE WHEN COALESCE(m.b190_eje, 0) = 0 THEN '' ELSE CAST(m.b190_eje AS VARCHAR(4)) END AS ejedev, m.b190_cod AS cod, COALESCE(m.matri, '') AS matri
  FROM mod190 m
  WHERE m.emp BETWEEN CAST(:empini AS INTEGER) AND CAST(:empfin AS INTEGER)
    AND (CAST(:admin AS INTEGER) = 1 OR CAST(m.emp AS INTEGER) NOT IN (
      SELECT CAST(p.emp AS INTEGER) FROM qvinto.permisos p
      WHERE p.usu = CAST(:usuario AS VARCHAR(3)) AND p.apli = CAST(:apli AS VARCHAR(1)) AND p.emp IS NOT NULL
        AND ((CAST(:apli AS VARCHAR(1)) = 'N' AND p.regimen = CAST(:regimen AS VARCHAR(1)))
             OR (CAST(:apli AS VARCHAR(1)) <> 'N' AND p.deneg = 1))))
    AND m.ano = CAST(:ejer AS INTEGER) AND m.apli = CAST(:apli AS VARCHAR(1))
    AND (CAST(:apli AS VARCHAR(1)) <> 'N' OR m.reg = CAST(:regimen AS VARCHAR(1)))
    AND m.b190_cod <> 999999
    AND (TRIM(CAST(:clave AS VARCHAR(1))) = '' OR m.b190_cla = TRIM(CAST(:clave AS VARCHAR(1))))
)
SELECT emp, nifdec, nif, nombre, clave, subclave, dineraria, retencion, especie, ingcuenta, repercutido, ejedev
FROM r
ORDER BY emp, CASE WHEN CAST(:orden AS VARCHAR(1)) = '2' THEN nombre ELSE nif END, nif, clave, subclave, matri, cod
